#pragma once

#include <db/FormatSettings.h>
#include <i18n/StandardTexts.h>
#include <ui/Application.h>
#include <ui/Form.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Windows run with the module's application object, no exception handler and Brazilian
// separators (',' decimal, '.' thousands); windows a test leaves behind are destroyed.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zorva::ui::Application::instance().setOnException({});
        m_savedSettings = zorva::db::FormatSettings::current();
        zorva::db::FormatSettings settings = m_savedSettings;
        settings.decimalSeparator = QLatin1Char(',');
        settings.thousandSeparator = QLatin1Char('.');
        zorva::db::FormatSettings::setCurrent(settings);
    }

    void TearDown() override
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<zorva::ui::Form*>(window))
                windows.append(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        zorva::ui::Application::instance().setOnException({});
        zorva::ui::Application::instance().DestroyReleased();
        zorva::db::FormatSettings::setCurrent(m_savedSettings);
        zorva::i18n::resetStandardTexts();
    }

    // From here on the messages of failures that reach the application's exception handler
    // are collected in `failures` instead of being shown.
    void collectFailures()
    {
        zorva::ui::Application::instance().setOnException([this](QObject*, const std::exception& error) {
            failures << QString::fromUtf8(error.what());
        });
    }

    // Shows a window modelessly and waits until it is active, so that it has real focus.
    static void showActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    zorva::db::FormatSettings m_savedSettings;
    QStringList failures;
};
