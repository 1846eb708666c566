// The toolbar's three languages and the captions of the standard message boxes.
#include "framework/C_Print_Form5.h"

#include <i18n/TranslationTable.h>

namespace zorva::framework {

void TF_Print_Form5::addTranslations()
{
    using i18n::StandardText;
    using i18n::Texts;
    siLang_F_Print_Form5 = new i18n::TranslationTable(this, QStringLiteral("siLang_F_Print_Form5"));
    i18n::TranslationTable& table = *siLang_F_Print_Form5;
    const QString caption = QStringLiteral("Caption");
    const QString hint = QStringLiteral("Hint");

    // Only the base's own window translates its caption: derived windows keep theirs.
    if (objectName() == QLatin1String("F_Print_Form5"))
        table.addEntry(QStringLiteral("F_Print_Form5"), caption, Texts{"Relatorio", "Reporte", "Report"});
    table.addEntry(QStringLiteral("B_Visualiza"), caption, Texts{"&Visualiza", "&Ver", "&View"});
    table.addEntry(QStringLiteral("B_Visualiza"), hint,
                   Texts{"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    table.addEntry(QStringLiteral("B_Imprime"), caption, Texts{"&Imprime", "&Imprime", "&Print"});
    table.addEntry(QStringLiteral("B_Imprime"), hint,
                   Texts{"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    table.addEntry(QStringLiteral("B_Envia"), caption, Texts{"&Envia", "&Envia", "&Send"});
    table.addEntry(QStringLiteral("B_Envia"), hint, Texts{"Enviar E-mail", "Enviar correo", "Send E-mail"});
    table.addEntry(QStringLiteral("B_Sair"), caption, Texts{"&Sair", "&Salir", "E&xit"});
    table.addEntry(QStringLiteral("B_Sair"), hint, Texts{"Fechar a janela", "Cierre la ventana", "Close the window"});

    // Portuguese keeps the English words; English (empty) falls back to them.
    const struct {
        StandardText id;
        const char* english;
        const char* spanish;
    } messageCaptions[] = {
        {StandardText::Warning, "Warning", "Advertencia"},
        {StandardText::Error, "Error", "Error"},
        {StandardText::Information, "Information", "Información"},
        {StandardText::Confirm, "Confirm", "Confirmar"},
        {StandardText::Yes, "&Yes", "&Sí"},
        {StandardText::No, "&No", "&No"},
        {StandardText::OK, "OK", "OK"},
        {StandardText::Cancel, "Cancel", "Cancelar"},
        {StandardText::Abort, "&Abort", "&Abortar"},
        {StandardText::Retry, "&Retry", "&Reintente"},
        {StandardText::Ignore, "&Ignore", "&Pasar por alto"},
        {StandardText::All, "&All", "&Todo"},
        {StandardText::NoToAll, "N&o to All", "N&o a todo"},
        {StandardText::YesToAll, "Yes to &All", "Sí &a todo"},
        {StandardText::Help, "&Help", "&Ayudar"},
    };
    for (const auto& entry : messageCaptions)
        table.addMessageCaption(entry.id,
                                Texts{QString::fromUtf8(entry.english), QString::fromUtf8(entry.spanish), {}});
}

}  // namespace zorva::framework
