#pragma once

#include "report/Elements.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zorva::report {

class Band {
public:
    enum class Type { Title, PageHeader, Detail, Summary, PageFooter, GroupHeader, GroupFooter };

    explicit Band(Type type) : m_type(type) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Type type() const { return m_type; }

    QString name;
    double height = 0;     // mm; a band of height 0 prints nothing of its own
    bool stretch = false;  // grows with its contents (stretching texts, sub-reports)
    bool visible = true;
    // Never alone at the top of a page (a total): when it does not fit, the last detail line
    // above it, with the group headers right above that line, moves to the next page with it.
    bool keepWithPrevious = false;
    // Runs before each printing of the band (on every page for a page header).
    std::function<void()> beforePrint;

    // Adds an element; the band owns it. Elements are drawn in the order they were added.
    template <class T>
    T& add(QString elementName, double left = 0, double top = 0, double width = 0, double height = 0)
    {
        auto element = std::make_unique<T>(std::move(elementName));
        element->left = left;
        element->top = top;
        element->width = width;
        element->height = height;
        T& ref = *element;
        m_elements.push_back(std::move(element));
        return ref;
    }

    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }
    Element* findElement(const QString& elementName) const;

private:
    Type m_type;
    std::vector<std::unique_ptr<Element>> m_elements;
};

// A group of consecutive rows with the same value in the break column.
class Group {
public:
    Group(QString name, QString breakColumn) : m_name(std::move(name)), m_breakColumn(std::move(breakColumn)) {}
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const QString& name() const { return m_name; }
    const QString& breakColumn() const { return m_breakColumn; }

    bool newPage = false;                 // each group starts on a page of its own
    bool reprintHeaderOnEachPage = true;  // the header again at the top of each further page

    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    const Band& header() const { return m_header; }
    const Band& footer() const { return m_footer; }

private:
    QString m_name;
    QString m_breakColumn;
    Band m_header{Band::Type::GroupHeader};
    Band m_footer{Band::Type::GroupFooter};
};

}  // namespace zorva::report
