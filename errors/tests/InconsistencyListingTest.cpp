#include "ErrorsFixture.h"

#include <errors/InconsistencyListing.h>

#include <report/Elements.h>
#include <report/MemoryPipeline.h>
#include <report/PageModel.h>
#include <report/Report.h>

#include <erpdb/Calendar.h>

namespace zorva::errors {

namespace {

// Every text the report printed, page after page, one item per entry.
QStringList printedTexts(report::Report& report)
{
    QStringList texts;
    const auto document = report.generate();
    document->generateAll();
    for (int p = 0; p < document->availablePageCount(); ++p) {
        const report::Page& page = document->page(p);
        for (const report::DrawItem& item : page.items())
            if (const auto* text = std::get_if<report::TextItem>(&item))
                texts << page.text(*text);
    }
    return texts;
}

}  // namespace

TEST(InconsistencyReport, TheWholeErrorTextIsPrintedOverSeveralLinesWithItsEmptyLines)
{
    // Longer than the grid's 250 characters, with an empty line in the middle.
    const QString sentence = QStringLiteral("Conta contábil 9.9.99 (débito) não cadastrada no plano de contas. ");
    const QString first = sentence.repeated(3).trimmed();
    const QString last = sentence.repeated(2).trimmed() + QStringLiteral(" FIM");
    const QString errorText = first + QStringLiteral("\n\n") + last;
    ASSERT_GT(errorText.size(), 250);

    report::MemoryPipeline rows(QStringLiteral("Q_Relatorio"),
                                {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"), QStringLiteral("CHAVE"),
                                 QStringLiteral("ESPECIE"), QStringLiteral("DOCUMENTO"),
                                 QStringLiteral("DESCRICAO_ERRO")});
    rows.addRow({report::FieldValue::integer(11),
                 report::FieldValue::dateTime(erpdb::toDateTime({2024, 5, 10, 0, 0, 0}).days),
                 report::FieldValue::integer(7), report::FieldValue::text(QStringLiteral("NF-e")),
                 report::FieldValue::text(QStringLiteral("DOC7")), report::FieldValue::text(errorText)});
    const auto report = errors::inconsistencyReport(&rows);
    const QStringList texts = printedTexts(*report);

    const auto printedError =
        std::find_if(texts.begin(), texts.end(), [](const QString& t) { return t.endsWith("FIM"); });
    ASSERT_NE(printedError, texts.end()) << texts.join(" | ").toStdString();
    QString joined = *printedError;
    const QStringList lines = joined.split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 3) << "wrapped at the column's width";
    EXPECT_TRUE(lines.contains(QString())) << "the empty line is kept";
    EXPECT_EQ(joined.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(),
              QString(errorText).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified())
        << "nothing of the text is lost";
    EXPECT_TRUE(texts.contains(QStringLiteral("Zorva ERP - RB")));
    EXPECT_TRUE(texts.contains(QStringLiteral("10/05/2024")));
}

TEST(InconsistencyReport, ThePeriodIsTheTwoDatesJoinedByA)
{
    const double day = erpdb::toDateTime({2024, 5, 10, 15, 30, 0}).days;
    EXPECT_EQ(errors::periodText(day, day), QStringLiteral("10/05/2024 a 10/05/2024"));
}

}  // namespace zorva::errors
