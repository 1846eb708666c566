#include "forecast/ForecastRequest.h"
#include "forecast/ForecastStatements.h"

#include <db/Query.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zorva::forecast {

namespace {

// Day numbers of 04/03/2024 and the day after.
constexpr double kMarch4 = 45355;
constexpr double kMarch5 = 45356;

// A request for company 12, product line 2, 04/03/2024 to 05/03/2024.
ForecastRequest request(const QString& type = QStringLiteral("A"))
{
    // The company text has a leading space and a two-digit code, the same form the company list
    // statement prints.
    ForecastRequest r;
    r.company = 12;
    r.companyText = QStringLiteral(" 12 - Beta Alimentos");
    r.productLine = 2;
    r.productLineText = QStringLiteral("Suínos");
    r.from = kMarch4;
    r.to = kMarch5;
    r.fromText = QStringLiteral("04/03/2024");
    r.toText = QStringLiteral("05/03/2024");
    r.type = type;
    return r;
}

// A period whose start equals its end is accepted. A missing date, or both missing, gives the
// incomplete message. A start after the end, e.g. 05/03 to 04/03, gives the reversed message.
TEST(ForecastRequest, PeriodCheckRefusesAReversedOrIncompletePeriod)
{
    const QString reversed = QStringLiteral("Data inicial não pode ser maior que a final!");
    const QString incomplete = QStringLiteral("Informe a data inicial e a data final!");
    const struct {
        const char* name;
        std::optional<double> from;
        std::optional<double> to;
        std::optional<QString> problem;
    } cases[] = {
        {"one day apart", kMarch4, kMarch5, std::nullopt},
        {"the same day twice is a period of one day", kMarch4, kMarch4, std::nullopt},
        {"end the day before the start", kMarch5, kMarch4, reversed},
        {"no start date", std::nullopt, kMarch5, incomplete},
        {"no end date", kMarch4, std::nullopt, incomplete},
        {"an empty field wins over the order", std::nullopt, std::nullopt, incomplete},
    };
    for (const auto& c : cases) {
        // A fresh request for each case, so only the two dates differ from the baseline.
        ForecastRequest r = request();
        r.from = c.from;
        r.to = c.to;
        EXPECT_EQ(r.periodProblem(), c.problem) << c.name;
    }
}

// The six values as the statements take them: keys as numbers, the dates as dates (so the
// database compares them as dates, not as numbers), the two check boxes as 1 or 0.
TEST(ForecastRequest, ParametersCarryTheControlsValuesTyped)
{
    const struct {
        bool scheduled;
        bool invoiced;
        double scheduledValue;
        double invoicedValue;
    } checkBoxes[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 1}, {true, true, 1, 1}};
    // All four combinations of the two check boxes, each mapped to 1 when checked and 0 when not.
    for (const auto& c : checkBoxes) {
        ForecastRequest r = request();
        r.scheduled = c.scheduled;
        r.invoiced = c.invoiced;
        const db::ParamList values = r.parameters();
        const std::vector<std::pair<const char*, std::pair<db::FieldType, double>>> expected = {
            {"CODIGO_EMPRESA", {db::FieldType::Float, 12}},
            {"DATA_INICIAL", {db::FieldType::DateTime, kMarch4}},
            {"DATA_FINAL", {db::FieldType::DateTime, kMarch5}},
            {"P_LINHA_PRODUTO", {db::FieldType::Float, 2}},
            {"P_DATA_AGENDADA", {db::FieldType::Float, c.scheduledValue}},
            {"P_FATURADO", {db::FieldType::Float, c.invoicedValue}},
        };
        // The count is asserted first so expected[i] stays in bounds. The parameters are then
        // compared by position, so their order is part of what is checked.
        ASSERT_EQ(values.Count(), static_cast<int>(expected.size()));
        for (int i = 0; i < values.Count(); ++i) {
            SCOPED_TRACE(expected[i].first);
            EXPECT_EQ(values[i].Name(), QString::fromLatin1(expected[i].first));
            EXPECT_EQ(values[i].DataType(), expected[i].second.first);
            // Date parameters read back as the same day numbers, and keys as their plain values.
            EXPECT_EQ(values[i].AsVariant().toDouble(), expected[i].second.second);
        }
    }
}

// Each report statement takes exactly the six values: binding leaves none unbound (an
// unbound parameter would stop the statement) and a statement without one of them fails.
TEST(ForecastRequest, BindsEveryParameterOfTheReportStatements)
{
    const struct {
        const char* name;
        std::string sql;
    } statements[] = {
        {"Q_Relatorio", statements::relatorio()},
        {"Q_Resumo", statements::resumo()},
        {"Q_RelatorioGrupoFamilia", statements::relatorioGrupoFamilia()},
    };
    const ForecastRequest r = request();
    for (const auto& s : statements) {
        SCOPED_TRACE(s.name);
        db::Query query;
        query.SQL().SetText(QString::fromStdString(s.sql));
        // After binding, every parameter the statement declares is bound and holds the value
        // parameters() has under the same name.
        r.bind(query);
        for (const db::Param& param : query.Params()) {
            EXPECT_TRUE(param.Bound()) << param.Name().toStdString();
            EXPECT_EQ(param.AsVariant(), r.parameters().ParamByName(param.Name()).AsVariant());
        }
    }

    db::Query lowerCase;
    lowerCase.SQL().SetText(QStringLiteral("select 1 from dual where :codigo_empresa = 1 and :data_inicial = 1 "
                                           "and :data_final = 1 and :p_linha_produto = 1 and :p_data_agendada = 1 "
                                           "and :p_faturado = 1"));
    // Parameter names written in lowercase still bind.
    EXPECT_NO_THROW(r.bind(lowerCase)) << "names match without regard to case";
    db::Query withoutPeriod;
    withoutPeriod.SQL().SetText(QStringLiteral("select 1 from dual where :codigo_empresa = 1"));
    // Binding throws when the statement lacks any of the request's values; this statement has only
    // CODIGO_EMPRESA.
    EXPECT_THROW(r.bind(withoutPeriod), std::exception) << "the statement has no DATA_INICIAL";
}

// The report type picks the layout and the header items the window fills in it.
TEST(ForecastRequest, ReportTypeChoosesTheLayoutAndItsHeaderCaptions)
{
    using Layout = ForecastRequest::Layout;
    const QString company = QStringLiteral(" 12 - Beta Alimentos");
    const QString period = QStringLiteral("04/03/2024 a 05/03/2024");
    const QString line = QStringLiteral("Suínos");
    const struct {
        const char* type;
        Layout layout;
        std::vector<std::pair<const char*, QString>> captions;
        const char* dateKindBox;
    } cases[] = {
        {"A",
         Layout::Analytic,
         {{"ppLabel_Empresa", company}, {"ppLabel_Periodo", period}, {"ppLabelLinhaProduto", line}},
         "myCBDataAgendada"},
        // The synthetic report sets its company caption itself when it prints.
        {"S",
         Layout::Synthetic,
         {{"ppLabel_PeriodoSint", period}, {"ppLabelLinhaProdutoSint", line}},
         "myCBAgendadaSint"},
        {"F", Layout::GroupFamily, {{"ppLabel43", company}, {"ppLabel42", period}, {"ppLabel47", line}}, "myCheckBox1"},
        // Any value other than "A" and "S" is the group and family report.
        {"", Layout::GroupFamily, {{"ppLabel43", company}, {"ppLabel42", period}, {"ppLabel47", line}}, "myCheckBox1"},
    };
    // Each type is tried with both date kinds. Captions are compared in order, and the synthetic
    // layout expects no company caption.
    for (const auto& c : cases) {
        for (bool scheduled : {false, true}) {
            SCOPED_TRACE(std::string("type '") + c.type + (scheduled ? "', shipment date" : "', delivery date"));
            ForecastRequest r = request(QString::fromLatin1(c.type));
            r.scheduled = scheduled;
            EXPECT_EQ(r.layout(), c.layout);
            const ForecastRequest::Header header = r.header();
            ASSERT_EQ(header.captions.size(), c.captions.size());
            for (size_t i = 0; i < c.captions.size(); ++i) {
                EXPECT_EQ(header.captions[i].label, QString::fromLatin1(c.captions[i].first));
                EXPECT_EQ(header.captions[i].text, c.captions[i].second);
            }
            EXPECT_EQ(header.dateKindBox, QString::fromLatin1(c.dateKindBox));
            // The date-kind box is checked exactly when scheduled is set, whatever the type.
            EXPECT_EQ(header.dateKindChecked, scheduled) << "the box follows the date kind";
        }
    }
}

}  // namespace

}  // namespace zorva::forecast
