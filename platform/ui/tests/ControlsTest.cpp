#include "ui/Application.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/DialogScript.h"
#include "ui/Form.h"
#include "ui/LookupComboBox.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"

#include <testing/WindowTest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <stdexcept>

// The module's application object, no exception handler, leftover windows destroyed.
using UiTest = zorva::test::WindowTest;

using namespace zorva::ui;

namespace {

using ControlsTest = UiTest;

// What the date edit makes of typed text: its day number (from 30/12/1899) or null, and
// whether a previous value survives text it refuses.
struct TypedDate {
    const char* name;
    const char* typed;
    std::optional<double> expected;
};

class DateEditTypingTest : public UiTest, public ::testing::WithParamInterface<TypedDate> {};

TEST_P(DateEditTypingTest, CommittedValue)
{
    Form form;
    auto* edit = new DateEdit(&form, QStringLiteral("AdrockDateTimeEdit1"));
    edit->setDate(QDate(2024, 1, 15));  // 45306
    showActive(form);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromLatin1(GetParam().typed));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->value(), GetParam().expected);
    const std::optional<double> value = edit->value();
    EXPECT_EQ(edit->displayedText(), value ? DateEdit::dateOf(*value).toString("dd/MM/yyyy") : QString());
}

INSTANTIATE_TEST_SUITE_P(Typing, DateEditTypingTest,
                         ::testing::Values(TypedDate{"valid_date", "01032024", 45352.0},
                                           TypedDate{"leap_day", "29022024", 45351.0},
                                           TypedDate{"empty_is_null", "", std::nullopt},
                                           // Refused text: the field returns to 15/01/2024.
                                           TypedDate{"no_such_day_keeps_previous", "31022024", 45306.0},
                                           TypedDate{"incomplete_keeps_previous", "0103", 45306.0},
                                           TypedDate{"year_zero_keeps_previous", "01010000", 45306.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, DateEditDayNumbersAndNull)
{
    Form form;
    DateEdit edit(&form, QStringLiteral("AdrockDateTimeEdit2"));
    QSignalSpy changed(&edit, &DateEdit::valueChanged);
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(edit.displayedText(), "");

    edit.setValue(0.0);
    EXPECT_EQ(edit.date(), QDate(1899, 12, 30));
    edit.setValue(45352.75);  // a time of day is cut off
    EXPECT_EQ(edit.value(), 45352.0);
    EXPECT_EQ(edit.text(), "01/03/2024");
    edit.setValue(std::nullopt);
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(changed.count(), 3);
    edit.clear();
    EXPECT_EQ(changed.count(), 3) << "clearing an empty field is no change";

    EXPECT_THROW(edit.setValue(1e12), std::out_of_range);
    EXPECT_THROW(edit.setValue(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
}

class LookupTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        model.setHorizontalHeaderLabels({"CODIGO_EMPRESA", "RAZAO_SOCIAL"});
        addRow(1.0, QStringLiteral("1 - Matriz"));
        addRow(2.0, QStringLiteral("2 - Filial"));
        form = new Form;  // deleted with the test's windows
        combo = new LookupComboBox(form, QStringLiteral("DBLookupComboEmpresa"));
        combo->setKeyField(QStringLiteral("codigo_empresa"));
        combo->setListField(QStringLiteral("RAZAO_SOCIAL"));
        combo->setListSource(&model);
    }
    void addRow(double key, const QString& text)
    {
        model.appendRow({new QStandardItem(), new QStandardItem(text)});
        model.setData(model.index(model.rowCount() - 1, 0), key);
    }

    QStandardItemModel model;
    Form* form = nullptr;
    LookupComboBox* combo = nullptr;
};

TEST_F(LookupTest, KeySelectsTheRowAndShowsTheListField)
{
    QSignalSpy changed(combo, &LookupComboBox::keyValueChanged);
    EXPECT_FALSE(combo->keyValue().isValid());
    EXPECT_EQ(combo->text(), "");

    combo->setKeyValue(2);  // an integer key finds the row of 2.0
    EXPECT_EQ(combo->text(), "2 - Filial");
    EXPECT_EQ(combo->currentText(), "2 - Filial");
    EXPECT_EQ(changed.count(), 1);

    combo->setKeyValue(QStringLiteral("2"));
    EXPECT_EQ(changed.count(), 1) << "the same key in another type is no change";
}

TEST_F(LookupTest, UnknownKeyIsKeptWithoutTextAndFoundAfterAReopen)
{
    combo->setKeyValue(7.0);
    EXPECT_EQ(combo->keyValue().toDouble(), 7.0);
    EXPECT_EQ(combo->text(), "");
    EXPECT_EQ(combo->currentIndex(), -1);

    addRow(7.0, QStringLiteral("7 - Nova"));
    EXPECT_EQ(combo->currentText(), "7 - Nova");
    model.clear();  // the source is closed: the key stays
    EXPECT_EQ(combo->keyValue().toDouble(), 7.0);
    EXPECT_EQ(combo->text(), "");
}

TEST_F(LookupTest, ChoosingARowSetsItsKey)
{
    showActive(*form);
    combo->setFocus();
    combo->setKeyValue(1.0);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->keyValue().toDouble(), 2.0);
}

// Delivers its rows in batches of two, as a query's model does; shows keys formatted.
class BatchedCompanies : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return m_fetched; }
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const double key = index.row() + 1;
        if (index.column() == 0)
            return role == Qt::EditRole ? QVariant(key) : QVariant(QString::number(key, 'f', 2));
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Empresa %1").arg(key)) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(section == 0 ? "CODIGO_EMPRESA" : "RAZAO_SOCIAL") : QVariant();
    }
    bool canFetchMore(const QModelIndex&) const override { return m_fetched < 6; }
    void fetchMore(const QModelIndex&) override
    {
        beginInsertRows({}, m_fetched, m_fetched + 1);
        m_fetched += 2;
        endInsertRows();
    }

private:
    int m_fetched = 0;
};

TEST_F(LookupTest, KeyInALaterBatchIsFoundByItsRawValue)
{
    BatchedCompanies companies;
    combo->setListSource(&companies);
    combo->setKeyValue(5);
    EXPECT_EQ(combo->text(), "Empresa 5");
    combo->setListSource(&model);
}

TEST_F(ControlsTest, RadioGroupReportsTheSelectedItemsValue)
{
    Form form;
    auto* group = new RadioGroup(&form, QStringLiteral("rdgTipo"));
    group->addItem(QStringLiteral("Analítico por Romaneio e Pedido"), QStringLiteral("A"));
    group->addItem(QStringLiteral("Sintético por Produto"), QStringLiteral("S"));
    group->addItem(QStringLiteral("Sem valor"));
    int changes = 0;
    form.bind(group, Event::OnChange, NotifyEvent([&](QObject*) { ++changes; }));

    EXPECT_EQ(group->itemIndex(), -1);
    EXPECT_FALSE(group->value().isValid());
    group->setItemIndex(0);
    EXPECT_EQ(group->value().toString(), "A");
    group->button(1)->click();
    EXPECT_EQ(group->itemIndex(), 1);
    EXPECT_EQ(group->value().toString(), "S");
    group->setItemIndex(2);
    EXPECT_EQ(group->value().toString(), "Sem valor");
    group->setValue(QStringLiteral("A"));
    EXPECT_EQ(group->itemIndex(), 0);
    group->setItemIndex(9);  // ignored
    EXPECT_EQ(group->itemIndex(), 0);
    group->setItemIndex(-1);
    EXPECT_EQ(group->itemIndex(), -1);
    EXPECT_EQ(changes, 5);
}

// Tab passes a radio group in one step, on its selected item; the arrows move the selection.
TEST_F(ControlsTest, RadioGroupIsOneTabStop)
{
    Form form;
    auto* before = new QLineEdit(&form);
    auto* group = new RadioGroup(&form, QStringLiteral("rdgTipo"));
    for (const char* value : {"A", "S", "F"})
        group->addItem(QString::fromLatin1(value), QString::fromLatin1(value));
    auto* after = new QLineEdit(&form);
    QWidget::setTabOrder(before, group);
    QWidget::setTabOrder(group->button(2), after);
    showActive(form);

    const struct {
        int selected;  // -1: none
        int stop;
    } cases[] = {{-1, 0}, {1, 1}, {2, 2}};
    for (const auto& c : cases) {
        group->setItemIndex(c.selected);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), group->button(c.stop)) << c.selected;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after) << c.selected;
    }
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(group->value().toString(), "S") << "the arrow selects the item it moves to";
}

// A desktop icon theme of one icon, made for the test; the theme and its search paths are
// put back afterwards.
class IconThemeTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_savedPaths = QIcon::themeSearchPaths();
        m_savedTheme = QIcon::themeName();
        ASSERT_TRUE(m_folder.isValid());
        const QDir theme(m_folder.filePath(QStringLiteral("zorva-test")));
        ASSERT_TRUE(theme.mkpath(QStringLiteral("16x16/actions")));
        QFile index(theme.filePath(QStringLiteral("index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=zorva-test\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(Qt::darkBlue);
        ASSERT_TRUE(glyph.save(theme.filePath(QStringLiteral("16x16/actions/document-print.png"))));
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(m_savedPaths);
        QIcon::setThemeName(m_savedTheme);
        UiTest::TearDown();
    }
    void useTheme(const QString& name)
    {
        QIcon::setThemeSearchPaths({m_folder.path()});
        QIcon::setThemeName(name);
    }

    QTemporaryDir m_folder;
    QStringList m_savedPaths;
    QString m_savedTheme;
};

TEST_F(IconThemeTest, AButtonTakesItsGlyphFromTheDesktopThemeOrKeepsItsCaptionAlone)
{
    Form form(nullptr, QStringLiteral("F_Test"));
    auto* button = new SpeedButton(&form, QStringLiteral("B_Imprime"));
    button->setCaption(QStringLiteral("&Imprime"));

    useTheme(QStringLiteral("no-such-theme"));
    EXPECT_FALSE(button->setThemeGlyph(QStringLiteral("document-print")));
    EXPECT_TRUE(button->icon().isNull()) << "without a theme the caption alone, as before";

    useTheme(QStringLiteral("zorva-test"));
    EXPECT_FALSE(button->setThemeGlyph(QStringLiteral("zorva-not-an-icon")));
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_TRUE(button->setThemeGlyph(QStringLiteral("document-print")));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "the glyph above the caption";
    EXPECT_EQ(button->text(), QStringLiteral("&Imprime"));

    auto* low = new SpeedButton(&form, QStringLiteral("B_Visualiza"));
    EXPECT_TRUE(low->setThemeGlyph(QStringLiteral("document-print"), Qt::ToolButtonTextBesideIcon));
    EXPECT_EQ(low->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(ControlsTest, SpeedButtonTakesNoFocusAndClicksThroughItsBinding)
{
    Form form;
    auto* edit = new QLineEdit(&form);
    auto* button = new SpeedButton(&form, QStringLiteral("B_Visualiza"));
    button->setCaption(QStringLiteral("&Visualiza"));
    button->setHint(QStringLiteral("Exibir o relatório em vídeo"));
    int clicks = 0;
    form.bind(button, Event::OnClick, NotifyEvent([&](QObject* sender) {
                  EXPECT_EQ(sender, button);
                  ++clicks;
              }));
    showActive(form);
    edit->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_V, Qt::AltModifier);                // the caption's accelerator
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 2; }, 2000));  // an accelerator animates the click
    button->Click();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(button->toolTip(), "Exibir o relatório em vídeo");
}

TEST_F(ControlsTest, AHiddenHintIsKeptButNeverShown)
{
    Form form;
    auto* shown = new SpeedButton(&form, QStringLiteral("b_detalhe"));
    shown->setHint(QStringLiteral("Exibir detalhes do item selecionado"));
    auto* hidden = new SpeedButton(&form, QStringLiteral("B_Localiza"));
    hidden->setHint(QStringLiteral("Localiza um registro"));
    hidden->setShowHint(false);
    showActive(form);

    // The hidden one first: a tip once shown lingers a moment after it is hidden.
    auto hover = [](SpeedButton* button) {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(button, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(hidden), "");
    EXPECT_EQ(hover(shown), "Exibir detalhes do item selecionado");
    EXPECT_EQ(hidden->hint(), "Localiza um registro");
    QToolTip::hideText();
}

TEST_F(ControlsTest, DataGridSelectedColumnKeepsTheRow)
{
    Form form;
    QStandardItemModel model(3, 4);
    auto* grid = new DataGrid(&form, QStringLiteral("cxGrid1"));
    EXPECT_EQ(grid->selectedColumn(), -1);
    grid->setModel(&model);
    grid->setSelectedColumn(2);  // no current row yet: the first
    EXPECT_EQ(grid->currentIndex(), model.index(0, 2));
    grid->setCurrentIndex(model.index(1, 2));
    grid->setSelectedColumn(3);
    EXPECT_EQ(grid->currentIndex(), model.index(1, 3));
    grid->setSelectedColumn(4);  // outside: ignored
    EXPECT_EQ(grid->selectedColumn(), 3);
    grid->setModel(nullptr);
}

TEST_F(ControlsTest, CheckBoxClickFollowsTheStateAlsoFromCode)
{
    Form form;
    auto* box = new QCheckBox(QStringLiteral("Exibe Pedidos Faturados"), &form);
    int clicks = 0;
    form.bind(box, Event::OnClick, NotifyEvent([&](QObject*) { ++clicks; }));
    box->setChecked(true);
    box->click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
