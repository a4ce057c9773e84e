<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ColumnTitles</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Cód. Conta Contábil</source>
        <translation>Cód. Cuenta Contable</translation>
    </message>
    <message>
        <source>Detalhe Conta Contábil</source>
        <translation>Detalle Cuenta Contable</translation>
    </message>
    <message>
        <source>Objeto de Custos</source>
        <translation>Objeto de Costos</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Valor Débito</source>
        <translation>Valor Débito</translation>
    </message>
    <message>
        <source>Valor Crédito</source>
        <translation>Valor Crédito</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
</context>
<context>
    <name>GetNomeEmpresa</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
</context>
<context>
    <name>InconsistencyReport</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Kavel - Sistemas Corporativos - RB</source>
        <translation>Kavel - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>ShowReportWindow</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
</context>
<context>
    <name>StatementReport</name>
    <message>
        <source>Demonstrativo  Financeiro (Regime Caixa)</source>
        <translation>Demostrativo  Financiero (Régimen de Caja)</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Demonstrativo  Financeiro (Regime Competência)</source>
        <translation>Demostrativo  Financiero (Régimen de Devengo)</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>Conta Contábil:</source>
        <translation>Cuenta Contable:</translation>
    </message>
    <message>
        <source>Objeto de Custo:</source>
        <translation>Objeto de Costo:</translation>
    </message>
    <message>
        <source>Detalhar por Conta</source>
        <translation>Detalle por Cuenta</translation>
    </message>
    <message>
        <source>Detalhar por Lançamentos</source>
        <translation>Detalle por Asientos</translation>
    </message>
    <message>
        <source>Incluir Objetos Filhos</source>
        <translation>Incluir Objetos Hijos</translation>
    </message>
    <message>
        <source>Receitas</source>
        <translation>Ingresos</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Custo</source>
        <translation>Costo</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Passivo</source>
        <translation>Pasivo</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>Conta:</source>
        <translation>Cuenta:</translation>
    </message>
    <message>
        <source>Emp</source>
        <translation>Emp</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Obj. Custo</source>
        <translation>Obj. Costo</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Pág. %1/%2</source>
        <translation>Pág. %1/%2</translation>
    </message>
    <message>
        <source>(continuação)</source>
        <translation>(continuación)</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Total do Objeto de Custo</source>
        <translation>Total del Objeto de Costo</translation>
    </message>
    <message>
        <source>Total da Conta</source>
        <translation>Total de la Cuenta</translation>
    </message>
    <message>
        <source>Total do Grupo</source>
        <translation>Total del Grupo</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Ver detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Ver el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Pesquisar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Pesquisar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Procurando: página %1 de %2 ... (Esc interrompe)</source>
        <translation>Buscando: página %1 de %2 ... (Esc interrumpe)</translation>
    </message>
    <message>
        <source>Detalhar a linha da estrutura</source>
        <translation>Detallar la línea de la estructura</translation>
    </message>
    <message>
        <source>relatorio</source>
        <translation>informe</translation>
    </message>
    <message>
        <source>&amp;Resumo</source>
        <translation>&amp;Resumen</translation>
    </message>
    <message>
        <source>Mostrar o resumo por mês e o gráfico antes do relatório</source>
        <translation>Mostrar el resumen por mes y el gráfico antes del informe</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>10%</source>
        <translation>10%</translation>
    </message>
    <message>
        <source>25%</source>
        <translation>25%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>150%</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xporta</translation>
    </message>
    <message>
        <source>Exportar o relatório para um arquivo</source>
        <translation>Exportar el informe a un archivo</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>PDF ...</source>
        <translation>PDF ...</translation>
    </message>
    <message>
        <source>Planilha (xlsx) ...</source>
        <translation>Hoja de cálculo (xlsx) ...</translation>
    </message>
    <message>
        <source>CSV ...</source>
        <translation>CSV ...</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar um texto no relatório (Ctrl+F)</source>
        <translation>Buscar un texto en el informe (Ctrl+F)</translation>
    </message>
    <message>
        <source>Es&amp;trutura</source>
        <translation>Es&amp;tructura</translation>
    </message>
    <message>
        <source>Mostrar os grupos, contas e objetos de custo (Ctrl+E)</source>
        <translation>Mostrar los grupos, cuentas y objetos de costo (Ctrl+E)</translation>
    </message>
    <message>
        <source>Localizar ...</source>
        <translation>Buscar ...</translation>
    </message>
    <message>
        <source>Localizar próximo</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Localizar anterior</source>
        <translation>Buscar anterior</translation>
    </message>
    <message>
        <source>Estrutura do relatório</source>
        <translation>Estructura del informe</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Interromper a consulta e a geração das páginas (Esc)</source>
        <translation>Interrumpir la consulta y la generación de las páginas (Esc)</translation>
    </message>
    <message>
        <source>&amp;Localizar:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Ocurrencia anterior (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (Enter, F3)</source>
        <translation>Ocurrencia siguiente (Enter, F3)</translation>
    </message>
    <message>
        <source>Diferenciar maiúsculas</source>
        <translation>Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>Diferenciar acentos</source>
        <translation>Distinguir acentos</translation>
    </message>
    <message>
        <source>Fechar a pesquisa (Esc)</source>
        <translation>Cerrar la búsqueda (Esc)</translation>
    </message>
    <message>
        <source>Grupo / Conta / Objeto de custo</source>
        <translation>Grupo / Cuenta / Objeto de costo</translation>
    </message>
    <message>
        <source>Pág.</source>
        <translation>Pág.</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>Início do relatório: a pesquisa continuou do fim (página %1).</source>
        <translation>Inicio del informe: la búsqueda continuó desde el final (página %1).</translation>
    </message>
    <message>
        <source>Fim do relatório: a pesquisa continuou do início (página %1).</source>
        <translation>Fin del informe: la búsqueda continuó desde el inicio (página %1).</translation>
    </message>
    <message>
        <source>Pesquisa interrompida.</source>
        <translation>Búsqueda interrumpida.</translation>
    </message>
    <message>
        <source>Texto não encontrado: &quot;%1&quot;</source>
        <translation>Texto no encontrado: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Consultando o banco de dados...</source>
        <translation>Consultando la base de datos...</translation>
    </message>
    <message>
        <source>%1 página(s), %2 linha(s) lida(s)</source>
        <translation>%1 página(s), %2 fila(s) leída(s)</translation>
    </message>
    <message>
        <source>Documentos PDF (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Planilhas (*.xlsx)</source>
        <translation>Hojas de cálculo (*.xlsx)</translation>
    </message>
    <message>
        <source>Arquivos CSV (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>Exportando %1 ...</source>
        <translation>Exportando %1 ...</translation>
    </message>
    <message>
        <source>Exportação cancelada.</source>
        <translation>Exportación cancelada.</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>El archivo informado ya existe. <byte value="xd"/>
¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! <byte value="xd"/>
¿Desea ver la planilla?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Concluido ::.</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al Generar el Archivo! Por favor verifique si está instalado el programa: Office u OpenOffice.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o %1.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>No fue posible iniciar %1.<byte value="xd"/>
¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
</context>
<context>
    <name>TF_RDespesasEmissao</name>
    <message>
        <source>Atenção: Não existe dados para exportação.!</source>
        <translation>Atención: ¡No hay datos para exportar!</translation>
    </message>
    <message>
        <source>Atenção: Ocorreu um erro ao gerar a exportação da planinha para o Excel, verifique.!<byte value="xd"/>
Mensagem de erro: </source>
        <translation>Atención: ¡Ocurrió un error al exportar la planilla a Excel, verifique!<byte value="xd"/>
Mensaje de error: </translation>
    </message>
    <message>
        <source>&amp;Exportar Excel</source>
        <translation>&amp;Exportar Excel</translation>
    </message>
    <message>
        <source>Excel Files (*.xlsx)</source>
        <translation>Archivos Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! <byte value="xd"/>
¿Desea ver la planilla?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Concluido ::.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Detalhes do erro: </source>
        <translation><byte value="xd"/>
Detalles del error: </translation>
    </message>
    <message>
        <source>Não foi possível iniciar o  %1.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>No fue posible iniciar  %1.<byte value="xd"/>
¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se informó la ruta para guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierre la pantalla</translation>
    </message>
</context>
<context>
    <name>TPesquisaCampoForm</name>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>TPesquisaForm</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>TStatementFilterPanel</name>
    <message>
        <source>Conta Contábil inexistente!!</source>
        <translation>¡¡Cuenta Contable inexistente!!</translation>
    </message>
    <message>
        <source>Conta Contábil Desativada!!</source>
        <translation>¡¡Cuenta Contable Desactivada!!</translation>
    </message>
    <message>
        <source>Conta Contábil não pertence ao grupo financeiro informado!!</source>
        <translation>¡¡La Cuenta Contable no pertenece al grupo financiero informado!!</translation>
    </message>
    <message>
        <source>&lt; Todos &gt;</source>
        <translation>&lt; Todos &gt;</translation>
    </message>
    <message>
        <source>Conta contábil inexistente!!</source>
        <translation>¡¡Cuenta contable inexistente!!</translation>
    </message>
    <message>
        <source>Conta contábil Desativada !!</source>
        <translation>¡¡Cuenta contable Desactivada !!</translation>
    </message>
    <message>
        <source>Conta contábil não pertence ao grupo financeiro informado!!</source>
        <translation>¡¡La cuenta contable no pertenece al grupo financiero informado!!</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>Consulta ...</source>
        <translation>Consulta ...</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Grupo Financeiro</source>
        <translation>Grupo Financiero</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Desconsidera Contas</source>
        <translation>Omitir Cuentas</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto Costo</translation>
    </message>
    <message>
        <source>Incluir Objetos Filhos</source>
        <translation>Incluir Objetos Hijos</translation>
    </message>
    <message>
        <source> Opções de Impressão </source>
        <translation> Opciones de Impresión </translation>
    </message>
    <message>
        <source>Detalhar por Conta Contábil</source>
        <translation>Detalle por Cuenta Contable</translation>
    </message>
    <message>
        <source>Detalhar por Conta</source>
        <translation>Detalle por Cuenta</translation>
    </message>
    <message>
        <source>Detalhar por Lançamentos</source>
        <translation>Detalle por Asientos</translation>
    </message>
    <message>
        <source> Filtro </source>
        <translation> Filtro </translation>
    </message>
    <message>
        <source>Receitas</source>
        <translation>Ingresos</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Custo</source>
        <translation>Costo</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Passivo</source>
        <translation>Pasivo</translation>
    </message>
    <message>
        <source>Grupo Financeiro inválido !</source>
        <translation>¡Grupo Financiero inválido !</translation>
    </message>
    <message>
        <source>Conta Contábil não ativada para Financeiro!!</source>
        <translation>¡¡Cuenta Contable no activada para Finanzas!!</translation>
    </message>
    <message>
        <source>Informe a data inicial do período.</source>
        <translation>Informe la fecha inicial del período.</translation>
    </message>
    <message>
        <source>Data inicial inválida.</source>
        <translation>Fecha inicial inválida.</translation>
    </message>
    <message>
        <source>Informe a data final do período.</source>
        <translation>Informe la fecha final del período.</translation>
    </message>
    <message>
        <source>Data final inválida.</source>
        <translation>Fecha final inválida.</translation>
    </message>
    <message>
        <source>A data final deve ser maior que a data inicial.</source>
        <translation>La fecha final debe ser mayor que la fecha inicial.</translation>
    </message>
    <message>
        <source>Objeto Custo (%1) não cadastrado!</source>
        <translation>¡Objeto Costo (%1) no registrado!</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Períodos prontos (F4)</source>
        <translation>Períodos predefinidos (F4)</translation>
    </message>
    <message>
        <source>&amp;Este mês</source>
        <translation>&amp;Este mes</translation>
    </message>
    <message>
        <source>&amp;Mês passado</source>
        <translation>&amp;Mes pasado</translation>
    </message>
    <message>
        <source>Este &amp;trimestre</source>
        <translation>Este &amp;trimestre</translation>
    </message>
    <message>
        <source>Este &amp;ano</source>
        <translation>Este &amp;año</translation>
    </message>
    <message>
        <source>Ano &amp;passado</source>
        <translation>Año &amp;pasado</translation>
    </message>
</context>
<context>
    <name>TStatementWindow</name>
    <message>
        <source>Demonstrativo Caixa</source>
        <translation>Demostrativo Caja</translation>
    </message>
    <message>
        <source>Demonstrativo Competência</source>
        <translation>Demostrativo Devengo</translation>
    </message>
    <message>
        <source>O último filtro foi restaurado sem estes códigos, que não existem mais ou estão inativos:
%1
Verifique o filtro antes de imprimir.</source>
        <translation>El último filtro se restauró sin estos códigos, que ya no existen o están inactivos:
%1
Verifique el filtro antes de imprimir.</translation>
    </message>
    <message>
        <source>Resumo</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Demonstrativo  Financeiro (Regime Caixa)</source>
        <translation>Demostrativo  Financiero (Régimen de Caja)</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Empresa: </translation>
    </message>
    <message>
        <source>Período: </source>
        <translation>Período: </translation>
    </message>
    <message>
        <source>Grupo: </source>
        <translation>Grupo: </translation>
    </message>
    <message>
        <source>Conta Contábil: </source>
        <translation>Cuenta Contable: </translation>
    </message>
    <message>
        <source>Objeto Custo: </source>
        <translation>Objeto Costo: </translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Demonstrativo  Financeiro (Regime Competência)</source>
        <translation>Demostrativo  Financiero (Régimen de Devengo)</translation>
    </message>
    <message>
        <source>Desconsidera Contas: </source>
        <translation>Omitir Cuentas: </translation>
    </message>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>--summary vale com --pdf, --report-xlsx ou --print</source>
        <translation>--summary vale con --pdf, --report-xlsx o --print</translation>
    </message>
    <message>
        <source>Memória insuficiente para produzir o demonstrativo</source>
        <translation>Memoria insuficiente para producir el demostrativo</translation>
    </message>
    <message>
        <source>Nenhum banco de dados do host em %1</source>
        <translation>Ninguna base de datos del host en %1</translation>
    </message>
    <message>
        <source>O driver Qt SQL %1 não está instalado aqui</source>
        <translation>El driver Qt SQL %1 no está instalado aquí</translation>
    </message>
    <message>
        <source>Empresa %1 não encontrada</source>
        <translation>Empresa %1 no encontrada</translation>
    </message>
    <message>
        <source>Não é possível gravar %1: a pasta não existe ou não permite gravar</source>
        <translation>No es posible grabar %1: la carpeta no existe o no permite grabar</translation>
    </message>
    <message>
        <source>uso: demonstrativo cash|accrual (--db DIR | --driver DRIVER --server NAME [--user USER] [--password-env VAR])
         --from DD/MM/YYYY --to DD/MM/YYYY [--company N] [--session-company N] [--group N] [--account N]
         [--cost-objects N,N,...] [--include-children] [--skip-accounts N,N,...] (só cash)
         [--classes R,D,C,A,P] [--detail-account yes|no] [--detail-entries yes|no] [--language 1|2|3]
         [--force] (--pdf FILE | --csv FILE | --xlsx FILE | --report-xlsx FILE | --print)
         [--summary] (com --pdf, --report-xlsx ou --print)
</source>
        <translation>uso: demonstrativo cash|accrual (--db DIR | --driver DRIVER --server NAME [--user USER] [--password-env VAR])
         --from DD/MM/YYYY --to DD/MM/YYYY [--company N] [--session-company N] [--group N] [--account N]
         [--cost-objects N,N,...] [--include-children] [--skip-accounts N,N,...] (solo cash)
         [--classes R,D,C,A,P] [--detail-account yes|no] [--detail-entries yes|no] [--language 1|2|3]
         [--force] (--pdf FILE | --csv FILE | --xlsx FILE | --report-xlsx FILE | --print)
         [--summary] (con --pdf, --report-xlsx o --print)
</translation>
    </message>
    <message>
        <source>falta a demonstração: cash ou accrual</source>
        <translation>falta el demostrativo: cash o accrual</translation>
    </message>
    <message>
        <source>demonstração desconhecida &quot;%1&quot;: cash ou accrual</source>
        <translation>demostrativo desconocido &quot;%1&quot;: cash o accrual</translation>
    </message>
    <message>
        <source>%1 pede um valor</source>
        <translation>%1 requiere un valor</translation>
    </message>
    <message>
        <source>argumento inesperado &quot;%1&quot;</source>
        <translation>argumento inesperado &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 pede um valor, mas recebeu um texto vazio</source>
        <translation>%1 requiere un valor, pero recibió un texto vacío</translation>
    </message>
    <message>
        <source>%1 pede um valor, mas recebeu a opção %2</source>
        <translation>%1 requiere un valor, pero recibió la opción %2</translation>
    </message>
    <message>
        <source>%1 pede uma data DD/MM/AAAA</source>
        <translation>%1 requiere una fecha DD/MM/AAAA</translation>
    </message>
    <message>
        <source>--company pede o código de uma empresa (0 para todas)</source>
        <translation>--company requiere un código de empresa (0 para todas)</translation>
    </message>
    <message>
        <source>--session-company pede o código de uma empresa</source>
        <translation>--session-company requiere un código de empresa</translation>
    </message>
    <message>
        <source>--group pede um número inteiro</source>
        <translation>--group requiere un número entero</translation>
    </message>
    <message>
        <source>--account pede um número inteiro</source>
        <translation>--account requiere un número entero</translation>
    </message>
    <message>
        <source>--skip-accounts é da demonstração cash</source>
        <translation>--skip-accounts es del demostrativo cash</translation>
    </message>
    <message>
        <source>--classes pede letras entre R,D,C,A,P</source>
        <translation>--classes requiere letras entre R,D,C,A,P</translation>
    </message>
    <message>
        <source>--detail-account pede yes ou no</source>
        <translation>--detail-account requiere yes o no</translation>
    </message>
    <message>
        <source>--detail-entries pede yes ou no</source>
        <translation>--detail-entries requiere yes o no</translation>
    </message>
    <message>
        <source>--language pede 1, 2 ou 3</source>
        <translation>--language requiere 1, 2 o 3</translation>
    </message>
    <message>
        <source>opção desconhecida %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>informe --db DIR ou --driver DRIVER</source>
        <translation>informe --db DIR o --driver DRIVER</translation>
    </message>
    <message>
        <source>--from e --to são obrigatórios</source>
        <translation>--from y --to son obligatorios</translation>
    </message>
    <message>
        <source>informe exatamente um entre --pdf, --csv, --xlsx, --report-xlsx, --print</source>
        <translation>informe exactamente uno entre --pdf, --csv, --xlsx, --report-xlsx, --print</translation>
    </message>
</context>
<context>
    <name>db::postgres</name>
    <message>
        <source>O servidor de banco de dados não respondeu em %1 s; a conexão com ele foi encerrada.</source>
        <translation>El servidor de base de datos no respondió en %1 s; la conexión con él fue cerrada.</translation>
    </message>
</context>
<context>
    <name>report::PdfDevice</name>
    <message>
        <source>Nenhuma fonte instalada desenha o texto do relatório (fontconfig).</source>
        <translation>Ninguna fuente instalada dibuja el texto del informe (fontconfig).</translation>
    </message>
    <message>
        <source>Não foi possível incorporar a fonte &quot;%1&quot; ao PDF.</source>
        <translation>No fue posible incorporar la fuente &quot;%1&quot; al PDF.</translation>
    </message>
</context>
<context>
    <name>report::PrinterDevice</name>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
</context>
<context>
    <name>report::Viewer</name>
    <message>
        <source>Relatório: nenhum relatório foi ligado ao visualizador.</source>
        <translation>Informe: ningún informe fue vinculado al visor.</translation>
    </message>
    <message>
        <source>Gerando página %1...</source>
        <translation>Generando página %1...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Consultando o banco de dados...</source>
        <translation>Consultando la base de datos...</translation>
    </message>
    <message>
        <source>Geração cancelada: %1 página(s) gerada(s).</source>
        <translation>Generación cancelada: %1 página(s) generada(s).</translation>
    </message>
</context>
<context>
    <name>ui::Dialogs</name>
    <message>
        <source>Aviso</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Anular</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintente</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Pasar por alto</translation>
    </message>
    <message>
        <source>&amp;Todos</source>
        <translation>&amp;Todo</translation>
    </message>
    <message>
        <source>Nã&amp;o para todos</source>
        <translation>N&amp;o a todo</translation>
    </message>
    <message>
        <source>Sim &amp;para todos</source>
        <translation>Sí &amp;a todo</translation>
    </message>
    <message>
        <source>A&amp;juda</source>
        <translation>&amp;Ayudar</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Memória insuficiente para concluir a operação.</source>
        <translation>Memoria insuficiente para concluir la operación.</translation>
    </message>
</context>
<context>
    <name>filter_memory</name>
    <message>
        <source>Empresa: </source>
        <translation>Empresa: </translation>
    </message>
    <message>
        <source>Grupo: </source>
        <translation>Grupo: </translation>
    </message>
    <message>
        <source>Conta contábil: </source>
        <translation>Cuenta contable: </translation>
    </message>
    <message>
        <source>Objeto de custo: </source>
        <translation>Objeto de costo: </translation>
    </message>
    <message>
        <source>Desconsidera contas: </source>
        <translation>Omitir cuentas: </translation>
    </message>
</context>
<context>
    <name>StatementSummary</name>
    <message>
        <source>jan</source>
        <translation>ene</translation>
    </message>
    <message>
        <source>fev</source>
        <translation>feb</translation>
    </message>
    <message>
        <source>mar</source>
        <translation>mar</translation>
    </message>
    <message>
        <source>abr</source>
        <translation>abr</translation>
    </message>
    <message>
        <source>mai</source>
        <translation>may</translation>
    </message>
    <message>
        <source>jun</source>
        <translation>jun</translation>
    </message>
    <message>
        <source>jul</source>
        <translation>jul</translation>
    </message>
    <message>
        <source>ago</source>
        <translation>ago</translation>
    </message>
    <message>
        <source>set</source>
        <translation>sep</translation>
    </message>
    <message>
        <source>out</source>
        <translation>oct</translation>
    </message>
    <message>
        <source>nov</source>
        <translation>nov</translation>
    </message>
    <message>
        <source>dez</source>
        <translation>dic</translation>
    </message>
    <message>
        <source>%1º tri/%2</source>
        <translation>T%1/%2</translation>
    </message>
    <message>
        <source>Resumo</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Resumo por mês</source>
        <translation>Resumen por mes</translation>
    </message>
    <message>
        <source>Resumo por trimestre</source>
        <translation>Resumen por trimestre</translation>
    </message>
    <message>
        <source>Resumo por ano</source>
        <translation>Resumen por año</translation>
    </message>
    <message>
        <source>Grupo / Conta Contábil</source>
        <translation>Grupo / Cuenta Contable</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Total do Período</source>
        <translation>Total del Período</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Entradas (créditos)</source>
        <translation>Entradas (créditos)</translation>
    </message>
    <message>
        <source>Saídas (débitos)</source>
        <translation>Salidas (débitos)</translation>
    </message>
    <message>
        <source>Saldo acumulado</source>
        <translation>Saldo acumulado</translation>
    </message>
    <message>
        <source>Entradas e saídas por mês</source>
        <translation>Entradas y salidas por mes</translation>
    </message>
    <message>
        <source>Entradas e saídas por trimestre</source>
        <translation>Entradas y salidas por trimestre</translation>
    </message>
    <message>
        <source>Entradas e saídas por ano</source>
        <translation>Entradas y salidas por año</translation>
    </message>
    <message>
        <source>Nenhum movimento no período.</source>
        <translation>Ningún movimiento en el período.</translation>
    </message>
</context>
</TS>
