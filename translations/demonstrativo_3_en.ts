<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ColumnTitles</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Cód. Conta Contábil</source>
        <translation>Ledger Account Code</translation>
    </message>
    <message>
        <source>Detalhe Conta Contábil</source>
        <translation>Ledger Account Detail</translation>
    </message>
    <message>
        <source>Objeto de Custos</source>
        <translation>Cost Objects</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Valor Débito</source>
        <translation>Debit Amount</translation>
    </message>
    <message>
        <source>Valor Crédito</source>
        <translation>Credit Amount</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
</context>
<context>
    <name>GetNomeEmpresa</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
</context>
<context>
    <name>InconsistencyReport</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Kavel - Sistemas Corporativos - RB</source>
        <translation>Kavel - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>ShowReportWindow</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from this computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>StatementReport</name>
    <message>
        <source>Demonstrativo  Financeiro (Regime Caixa)</source>
        <translation>Financial  Statement (Cash Basis)</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>Demonstrativo  Financeiro (Regime Competência)</source>
        <translation>Financial  Statement (Accrual Basis)</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Conta Contábil:</source>
        <translation>Ledger Account:</translation>
    </message>
    <message>
        <source>Objeto de Custo:</source>
        <translation>Cost Object:</translation>
    </message>
    <message>
        <source>Detalhar por Conta</source>
        <translation>Detail by Account</translation>
    </message>
    <message>
        <source>Detalhar por Lançamentos</source>
        <translation>Detail by Entries</translation>
    </message>
    <message>
        <source>Incluir Objetos Filhos</source>
        <translation>Include Child Objects</translation>
    </message>
    <message>
        <source>Receitas</source>
        <translation>Revenue</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Expenses</translation>
    </message>
    <message>
        <source>Custo</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Assets</translation>
    </message>
    <message>
        <source>Passivo</source>
        <translation>Liabilities</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Conta:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Emp</source>
        <translation>Co.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Obj. Custo</source>
        <translation>Cost Obj.</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Pág. %1/%2</source>
        <translation>P. %1/%2</translation>
    </message>
    <message>
        <source>(continuação)</source>
        <translation>(continued)</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Total do Objeto de Custo</source>
        <translation>Cost Object Total</translation>
    </message>
    <message>
        <source>Total da Conta</source>
        <translation>Account Total</translation>
    </message>
    <message>
        <source>Total do Grupo</source>
        <translation>Group Total</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the selected item&apos;s details</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query&apos;s data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query&apos;s chart</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Procurando: página %1 de %2 ... (Esc interrompe)</source>
        <translation>Searching: page %1 of %2 ... (Esc stops)</translation>
    </message>
    <message>
        <source>Detalhar a linha da estrutura</source>
        <translation>Drill into the outline&apos;s line</translation>
    </message>
    <message>
        <source>relatorio</source>
        <translation>report</translation>
    </message>
    <message>
        <source>&amp;Resumo</source>
        <translation>&amp;Summary</translation>
    </message>
    <message>
        <source>Mostrar o resumo por mês e o gráfico antes do relatório</source>
        <translation>Show the summary by month and the chart before the report</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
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
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>Expor&amp;t</translation>
    </message>
    <message>
        <source>Exportar o relatório para um arquivo</source>
        <translation>Export the report to a file</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>PDF ...</source>
        <translation>PDF ...</translation>
    </message>
    <message>
        <source>Planilha (xlsx) ...</source>
        <translation>Spreadsheet (xlsx) ...</translation>
    </message>
    <message>
        <source>CSV ...</source>
        <translation>CSV ...</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar um texto no relatório (Ctrl+F)</source>
        <translation>Find a text in the report (Ctrl+F)</translation>
    </message>
    <message>
        <source>Es&amp;trutura</source>
        <translation>&amp;Outline</translation>
    </message>
    <message>
        <source>Mostrar os grupos, contas e objetos de custo (Ctrl+E)</source>
        <translation>Show the groups, accounts and cost objects (Ctrl+E)</translation>
    </message>
    <message>
        <source>Localizar ...</source>
        <translation>Find ...</translation>
    </message>
    <message>
        <source>Localizar próximo</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Localizar anterior</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>Estrutura do relatório</source>
        <translation>Report outline</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Interromper a consulta e a geração das páginas (Esc)</source>
        <translation>Stop the query and the generation of the pages (Esc)</translation>
    </message>
    <message>
        <source>&amp;Localizar:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (Enter, F3)</source>
        <translation>Next match (Enter, F3)</translation>
    </message>
    <message>
        <source>Diferenciar maiúsculas</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Diferenciar acentos</source>
        <translation>Match accents</translation>
    </message>
    <message>
        <source>Fechar a pesquisa (Esc)</source>
        <translation>Close the search (Esc)</translation>
    </message>
    <message>
        <source>Grupo / Conta / Objeto de custo</source>
        <translation>Group / Account / Cost object</translation>
    </message>
    <message>
        <source>Pág.</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Início do relatório: a pesquisa continuou do fim (página %1).</source>
        <translation>Start of the report: the search went on from the end (page %1).</translation>
    </message>
    <message>
        <source>Fim do relatório: a pesquisa continuou do início (página %1).</source>
        <translation>End of the report: the search went on from the start (page %1).</translation>
    </message>
    <message>
        <source>Pesquisa interrompida.</source>
        <translation>Search stopped.</translation>
    </message>
    <message>
        <source>Texto não encontrado: &quot;%1&quot;</source>
        <translation>Text not found: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Consultando o banco de dados...</source>
        <translation>Querying the database...</translation>
    </message>
    <message>
        <source>%1 página(s), %2 linha(s) lida(s)</source>
        <translation>%1 page(s), %2 row(s) read</translation>
    </message>
    <message>
        <source>Documentos PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Planilhas (*.xlsx)</source>
        <translation>Spreadsheets (*.xlsx)</translation>
    </message>
    <message>
        <source>Arquivos CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Exportando %1 ...</source>
        <translation>Exporting %1 ...</translation>
    </message>
    <message>
        <source>Exportação cancelada.</source>
        <translation>Export cancelled.</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>The file given already exists. <byte value="xd"/>
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>Export finished! <byte value="xd"/>
Do you want to view the spreadsheet?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Finished ::.</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error creating the file! Please check that Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o %1.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start %1.<byte value="xd"/>
Check that one of these programs is installed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source> a </source>
        <translation> to </translation>
    </message>
</context>
<context>
    <name>TF_RDespesasEmissao</name>
    <message>
        <source>Atenção: Não existe dados para exportação.!</source>
        <translation>Attention: there is no data to export!</translation>
    </message>
    <message>
        <source>Atenção: Ocorreu um erro ao gerar a exportação da planinha para o Excel, verifique.!<byte value="xd"/>
Mensagem de erro: </source>
        <translation>Attention: an error occurred while exporting the spreadsheet to Excel, please check!<byte value="xd"/>
Error message: </translation>
    </message>
    <message>
        <source>&amp;Exportar Excel</source>
        <translation>&amp;Export Excel</translation>
    </message>
    <message>
        <source>Excel Files (*.xlsx)</source>
        <translation>Excel Files (*.xlsx)</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>Export finished! <byte value="xd"/>
Do you want to view the spreadsheet?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Finished ::.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Detalhes do erro: </source>
        <translation><byte value="xd"/>
Error details: </translation>
    </message>
    <message>
        <source>Não foi possível iniciar o  %1.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start  %1.<byte value="xd"/>
Check that one of these programs is installed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was given to save the file. Please check!</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TPesquisaCampoForm</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>TPesquisaForm</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TStatementFilterPanel</name>
    <message>
        <source>Conta Contábil inexistente!!</source>
        <translation>Ledger account does not exist!!</translation>
    </message>
    <message>
        <source>Conta Contábil Desativada!!</source>
        <translation>Ledger account deactivated!!</translation>
    </message>
    <message>
        <source>Conta Contábil não pertence ao grupo financeiro informado!!</source>
        <translation>The ledger account does not belong to the financial group given!!</translation>
    </message>
    <message>
        <source>&lt; Todos &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>Conta contábil inexistente!!</source>
        <translation>Ledger account does not exist!!</translation>
    </message>
    <message>
        <source>Conta contábil Desativada !!</source>
        <translation>Ledger account deactivated !!</translation>
    </message>
    <message>
        <source>Conta contábil não pertence ao grupo financeiro informado!!</source>
        <translation>The ledger account does not belong to the financial group given!!</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Consulta ...</source>
        <translation>Search ...</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Grupo Financeiro</source>
        <translation>Financial Group</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Desconsidera Contas</source>
        <translation>Skip Accounts</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Incluir Objetos Filhos</source>
        <translation>Include Child Objects</translation>
    </message>
    <message>
        <source> Opções de Impressão </source>
        <translation> Print Options </translation>
    </message>
    <message>
        <source>Detalhar por Conta Contábil</source>
        <translation>Detail by Ledger Account</translation>
    </message>
    <message>
        <source>Detalhar por Conta</source>
        <translation>Detail by Account</translation>
    </message>
    <message>
        <source>Detalhar por Lançamentos</source>
        <translation>Detail by Entries</translation>
    </message>
    <message>
        <source> Filtro </source>
        <translation> Filter </translation>
    </message>
    <message>
        <source>Receitas</source>
        <translation>Revenue</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Expenses</translation>
    </message>
    <message>
        <source>Custo</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Assets</translation>
    </message>
    <message>
        <source>Passivo</source>
        <translation>Liabilities</translation>
    </message>
    <message>
        <source>Grupo Financeiro inválido !</source>
        <translation>Invalid financial group !</translation>
    </message>
    <message>
        <source>Conta Contábil não ativada para Financeiro!!</source>
        <translation>Ledger account not enabled for Finance!!</translation>
    </message>
    <message>
        <source>Informe a data inicial do período.</source>
        <translation>Enter the period&apos;s start date.</translation>
    </message>
    <message>
        <source>Data inicial inválida.</source>
        <translation>Invalid start date.</translation>
    </message>
    <message>
        <source>Informe a data final do período.</source>
        <translation>Enter the period&apos;s end date.</translation>
    </message>
    <message>
        <source>Data final inválida.</source>
        <translation>Invalid end date.</translation>
    </message>
    <message>
        <source>A data final deve ser maior que a data inicial.</source>
        <translation>The end date must be later than the start date.</translation>
    </message>
    <message>
        <source>Objeto Custo (%1) não cadastrado!</source>
        <translation>Cost object (%1) not registered!</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Períodos prontos (F4)</source>
        <translation>Ready-made periods (F4)</translation>
    </message>
    <message>
        <source>&amp;Este mês</source>
        <translation>This &amp;month</translation>
    </message>
    <message>
        <source>&amp;Mês passado</source>
        <translation>&amp;Last month</translation>
    </message>
    <message>
        <source>Este &amp;trimestre</source>
        <translation>This &amp;quarter</translation>
    </message>
    <message>
        <source>Este &amp;ano</source>
        <translation>This &amp;year</translation>
    </message>
    <message>
        <source>Ano &amp;passado</source>
        <translation>Last y&amp;ear</translation>
    </message>
</context>
<context>
    <name>TStatementWindow</name>
    <message>
        <source>Demonstrativo Caixa</source>
        <translation>Statement Cash Basis</translation>
    </message>
    <message>
        <source>Demonstrativo Competência</source>
        <translation>Statement Accrual Basis</translation>
    </message>
    <message>
        <source>O último filtro foi restaurado sem estes códigos, que não existem mais ou estão inativos:
%1
Verifique o filtro antes de imprimir.</source>
        <translation>The last filter was restored without these codes, which no longer exist or are inactive:
%1
Check the filter before printing.</translation>
    </message>
    <message>
        <source>Resumo</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Demonstrativo  Financeiro (Regime Caixa)</source>
        <translation>Financial  Statement (Cash Basis)</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Company: </translation>
    </message>
    <message>
        <source>Período: </source>
        <translation>Period: </translation>
    </message>
    <message>
        <source>Grupo: </source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>Conta Contábil: </source>
        <translation>Ledger Account: </translation>
    </message>
    <message>
        <source>Objeto Custo: </source>
        <translation>Cost Object: </translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Demonstrativo  Financeiro (Regime Competência)</source>
        <translation>Financial  Statement (Accrual Basis)</translation>
    </message>
    <message>
        <source>Desconsidera Contas: </source>
        <translation>Skipped Accounts: </translation>
    </message>
    <message>
        <source> a </source>
        <translation> to </translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>--summary vale com --pdf, --report-xlsx ou --print</source>
        <translation>--summary goes with --pdf, --report-xlsx or --print</translation>
    </message>
    <message>
        <source>Memória insuficiente para produzir o demonstrativo</source>
        <translation>Not enough memory to produce the statement</translation>
    </message>
    <message>
        <source>Nenhum banco de dados do host em %1</source>
        <translation>No host database in %1</translation>
    </message>
    <message>
        <source>O driver Qt SQL %1 não está instalado aqui</source>
        <translation>No Qt SQL driver %1 here</translation>
    </message>
    <message>
        <source>Empresa %1 não encontrada</source>
        <translation>Company %1 not found</translation>
    </message>
    <message>
        <source>Não é possível gravar %1: a pasta não existe ou não permite gravar</source>
        <translation>Cannot write %1: the folder does not exist or is not writable</translation>
    </message>
    <message>
        <source>uso: demonstrativo cash|accrual (--db DIR | --driver DRIVER --server NAME [--user USER] [--password-env VAR])
         --from DD/MM/YYYY --to DD/MM/YYYY [--company N] [--session-company N] [--group N] [--account N]
         [--cost-objects N,N,...] [--include-children] [--skip-accounts N,N,...] (só cash)
         [--classes R,D,C,A,P] [--detail-account yes|no] [--detail-entries yes|no] [--language 1|2|3]
         [--force] (--pdf FILE | --csv FILE | --xlsx FILE | --report-xlsx FILE | --print)
         [--summary] (com --pdf, --report-xlsx ou --print)
</source>
        <translation>usage: demonstrativo cash|accrual (--db DIR | --driver DRIVER --server NAME [--user USER] [--password-env VAR])
         --from DD/MM/YYYY --to DD/MM/YYYY [--company N] [--session-company N] [--group N] [--account N]
         [--cost-objects N,N,...] [--include-children] [--skip-accounts N,N,...] (cash only)
         [--classes R,D,C,A,P] [--detail-account yes|no] [--detail-entries yes|no] [--language 1|2|3]
         [--force] (--pdf FILE | --csv FILE | --xlsx FILE | --report-xlsx FILE | --print)
         [--summary] (with --pdf, --report-xlsx or --print)
</translation>
    </message>
    <message>
        <source>falta a demonstração: cash ou accrual</source>
        <translation>missing the statement: cash or accrual</translation>
    </message>
    <message>
        <source>demonstração desconhecida &quot;%1&quot;: cash ou accrual</source>
        <translation>unknown statement &quot;%1&quot;: cash or accrual</translation>
    </message>
    <message>
        <source>%1 pede um valor</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>argumento inesperado &quot;%1&quot;</source>
        <translation>unexpected argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 pede um valor, mas recebeu um texto vazio</source>
        <translation>%1 needs a value, but got an empty text</translation>
    </message>
    <message>
        <source>%1 pede um valor, mas recebeu a opção %2</source>
        <translation>%1 needs a value, but got the option %2</translation>
    </message>
    <message>
        <source>%1 pede uma data DD/MM/AAAA</source>
        <translation>%1 takes a date DD/MM/YYYY</translation>
    </message>
    <message>
        <source>--company pede o código de uma empresa (0 para todas)</source>
        <translation>--company takes a company code (0 for all)</translation>
    </message>
    <message>
        <source>--session-company pede o código de uma empresa</source>
        <translation>--session-company takes a company code</translation>
    </message>
    <message>
        <source>--group pede um número inteiro</source>
        <translation>--group takes a whole number</translation>
    </message>
    <message>
        <source>--account pede um número inteiro</source>
        <translation>--account takes a whole number</translation>
    </message>
    <message>
        <source>--skip-accounts é da demonstração cash</source>
        <translation>--skip-accounts belongs to the cash statement</translation>
    </message>
    <message>
        <source>--classes pede letras entre R,D,C,A,P</source>
        <translation>--classes takes letters among R,D,C,A,P</translation>
    </message>
    <message>
        <source>--detail-account pede yes ou no</source>
        <translation>--detail-account takes yes or no</translation>
    </message>
    <message>
        <source>--detail-entries pede yes ou no</source>
        <translation>--detail-entries takes yes or no</translation>
    </message>
    <message>
        <source>--language pede 1, 2 ou 3</source>
        <translation>--language takes 1, 2 or 3</translation>
    </message>
    <message>
        <source>opção desconhecida %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>informe --db DIR ou --driver DRIVER</source>
        <translation>give either --db DIR or --driver DRIVER</translation>
    </message>
    <message>
        <source>--from e --to são obrigatórios</source>
        <translation>--from and --to are required</translation>
    </message>
    <message>
        <source>informe exatamente um entre --pdf, --csv, --xlsx, --report-xlsx, --print</source>
        <translation>give exactly one of --pdf, --csv, --xlsx, --report-xlsx, --print</translation>
    </message>
</context>
<context>
    <name>db::postgres</name>
    <message>
        <source>O servidor de banco de dados não respondeu em %1 s; a conexão com ele foi encerrada.</source>
        <translation>The database server did not answer within %1 s; the connection to it was closed.</translation>
    </message>
</context>
<context>
    <name>report::PdfDevice</name>
    <message>
        <source>Nenhuma fonte instalada desenha o texto do relatório (fontconfig).</source>
        <translation>No installed font draws the report&apos;s text (fontconfig).</translation>
    </message>
    <message>
        <source>Não foi possível incorporar a fonte &quot;%1&quot; ao PDF.</source>
        <translation>The font &quot;%1&quot; could not be embedded in the PDF.</translation>
    </message>
</context>
<context>
    <name>report::PrinterDevice</name>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Printing could not be started.</translation>
    </message>
</context>
<context>
    <name>report::Viewer</name>
    <message>
        <source>Relatório: nenhum relatório foi ligado ao visualizador.</source>
        <translation>Report: no report was attached to the viewer.</translation>
    </message>
    <message>
        <source>Gerando página %1...</source>
        <translation>Generating page %1...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Consultando o banco de dados...</source>
        <translation>Querying the database...</translation>
    </message>
    <message>
        <source>Geração cancelada: %1 página(s) gerada(s).</source>
        <translation>Generation cancelled: %1 page(s) generated.</translation>
    </message>
</context>
<context>
    <name>ui::Dialogs</name>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Anular</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>&amp;Todos</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>Nã&amp;o para todos</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Sim &amp;para todos</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>A&amp;juda</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Memória insuficiente para concluir a operação.</source>
        <translation>Not enough memory to complete the operation.</translation>
    </message>
</context>
<context>
    <name>filter_memory</name>
    <message>
        <source>Empresa: </source>
        <translation>Company: </translation>
    </message>
    <message>
        <source>Grupo: </source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>Conta contábil: </source>
        <translation>Ledger account: </translation>
    </message>
    <message>
        <source>Objeto de custo: </source>
        <translation>Cost object: </translation>
    </message>
    <message>
        <source>Desconsidera contas: </source>
        <translation>Skipped accounts: </translation>
    </message>
</context>
<context>
    <name>StatementSummary</name>
    <message>
        <source>jan</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>fev</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>mar</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>abr</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>mai</source>
        <translation>May</translation>
    </message>
    <message>
        <source>jun</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>jul</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>ago</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>set</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>out</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>nov</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>dez</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>%1º tri/%2</source>
        <translation>Q%1 %2</translation>
    </message>
    <message>
        <source>Resumo</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Resumo por mês</source>
        <translation>Summary by month</translation>
    </message>
    <message>
        <source>Resumo por trimestre</source>
        <translation>Summary by quarter</translation>
    </message>
    <message>
        <source>Resumo por ano</source>
        <translation>Summary by year</translation>
    </message>
    <message>
        <source>Grupo / Conta Contábil</source>
        <translation>Group / Ledger Account</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Total do Período</source>
        <translation>Period Total</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Entradas (créditos)</source>
        <translation>Money in (credits)</translation>
    </message>
    <message>
        <source>Saídas (débitos)</source>
        <translation>Money out (debits)</translation>
    </message>
    <message>
        <source>Saldo acumulado</source>
        <translation>Running balance</translation>
    </message>
    <message>
        <source>Entradas e saídas por mês</source>
        <translation>Money in and out by month</translation>
    </message>
    <message>
        <source>Entradas e saídas por trimestre</source>
        <translation>Money in and out by quarter</translation>
    </message>
    <message>
        <source>Entradas e saídas por ano</source>
        <translation>Money in and out by year</translation>
    </message>
    <message>
        <source>Nenhum movimento no período.</source>
        <translation>No movements in the period.</translation>
    </message>
</context>
</TS>
