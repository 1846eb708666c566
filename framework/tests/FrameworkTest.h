#pragma once

#include <db/FormatSettings.h>
#include <i18n/StandardTexts.h>
#include <testing/QtPrinters.h>
#include <testing/WindowTest.h>
#include <ui/Application.h>
#include <ui/Form.h>

#include <QApplication>
#include <QTest>

namespace zorva::framework {

// Windows run as in every window test (testing/WindowTest.h), with Brazilian separators
// (',' decimal, '.' thousands) and the standard texts reset after each test.
class FrameworkTest : public zorva::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_savedSettings = zorva::db::FormatSettings::current();
        zorva::db::FormatSettings settings = m_savedSettings;
        settings.decimalSeparator = QLatin1Char(',');
        settings.thousandSeparator = QLatin1Char('.');
        zorva::db::FormatSettings::setCurrent(settings);
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        zorva::db::FormatSettings::setCurrent(m_savedSettings);
        zorva::i18n::resetStandardTexts();
    }

    // From here on the messages of failures that reach the application's exception handler
    // are collected in `failures` instead of being shown.
    void collectFailures() { zorva::test::collectFailures(failures); }

    zorva::db::FormatSettings m_savedSettings;
    QStringList failures;
};

}  // namespace zorva::framework
