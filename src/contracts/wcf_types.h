#pragma once

// Shapes shared by the freight platform's contract units.

#include "contracts/element_flags.h"
#include "platform/soap/remotable_class.h"

// Result envelope RetornoOf<carried type><hash>: the carried value is Objeto, with the flags of
// its kind (1 for a Boolean, integer or enumeration; 5 for a text, object or array).
#define DM_WCF_RETORNO_PROPS(P, ObjetoType, ObjetoFlags) \
    P(qint32, CodigoMensagem, ::contracts::ef::Opt)      \
    P(QString, DataRetorno, ::contracts::ef::OptNil)     \
    P(QString, Mensagem, ::contracts::ef::OptNil)        \
    P(ObjetoType, Objeto, ObjetoFlags)                   \
    P(bool, Status, ::contracts::ef::Opt)

// Page PaginacaoOf<item><hash>.
#define DM_WCF_PAGINACAO_PROPS(P, ItensType)     \
    P(ItensType, Itens, ::contracts::ef::OptNil) \
    P(qint32, NumeroTotalDeRegistro, ::contracts::ef::Opt)

// Protocol of a load and its order (Dominio.ObjetosDeValor.WebService.Carga).
#define DM_WCF_PROTOCOLOS_CARGA_PROPS(P, PessoaType)                   \
    P(PessoaType*, Destinatario, ::contracts::ef::OptNil)              \
    P(QString, ParametroIdentificacaoCliente, ::contracts::ef::OptNil) \
    P(QString, RastreamentoPedido, ::contracts::ef::OptNil)            \
    P(PessoaType*, Remetente, ::contracts::ef::OptNil)                 \
    P(qint32, protocoloIntegracaoCarga, ::contracts::ef::Opt)          \
    P(qint32, protocoloIntegracaoPedido, ::contracts::ef::Opt)

// Protocol of a document (Dominio.ObjetosDeValor.Embarcador.Documentos).
#define DM_WCF_PROTOCOLOS_DOCUMENTO_PROPS(P) P(qint64, Protocolo, ::contracts::ef::Opt)
