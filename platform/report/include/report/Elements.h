#pragma once

// The printable elements of a band. Positions and sizes are in millimetres from the band's
// top-left corner; fonts in points; line weights in points. Elements are plain settings:
// the engine reads them while it generates, and a before-print handler may change them.

#include "report/PageModel.h"

#include <QImage>
#include <QRgb>
#include <QString>

#include <memory>

namespace zorva::report {

class DataPipeline;
class Report;

class Element {
public:
    enum class Kind { Label, DBText, DBCalc, SystemVariable, Line, Shape, Image, CheckBox, SubReport };

    Element(Kind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;  // 0 for a text element: one line of its font
    bool visible = true;

private:
    Kind m_kind;
    QString m_name;
};

// What the text elements share.
class TextElement : public Element {
public:
    using Element::Element;

    FontSpec font;  // Arial 10 by default
    Alignment alignment = Alignment::Left;
    QRgb color = 0xff000000;
    QRgb background = 0;    // alpha 0: transparent
    bool wordWrap = false;  // break long text into lines at the element's width
    bool stretch = false;   // grow downwards to show every line (the band must grow too)
    bool autoSize = false;  // width follows the text; right-aligned text keeps its right edge
};

class Label : public TextElement {
public:
    explicit Label(QString name) : TextElement(Kind::Label, std::move(name)) { autoSize = true; }
    QString caption;
};

// One column of the current row of a pipeline.
class DBText : public TextElement {
public:
    explicit DBText(QString name) : TextElement(Kind::DBText, std::move(name)) {}

    DataPipeline* pipeline = nullptr;  // null: the report's own pipeline
    QString column;
    // Numbers: "#,0.000;-#,0.000"; date-times: "dd/mm/yyyy". Empty: the general form
    // for numbers, the short date (and the time, when there is one) for date-times.
    QString displayFormat;
    // Print the value only when it differs from the one printed above it. It prints again
    // on each new page and when the group named here starts again.
    bool suppressRepeatedValues = false;
    QString suppressionResetGroup;
};

// A running sum of a numeric column over the rows printed since its reset point.
class DBCalc : public TextElement {
public:
    explicit DBCalc(QString name) : TextElement(Kind::DBCalc, std::move(name)) {}

    DataPipeline* pipeline = nullptr;  // null: the report's own pipeline
    QString column;
    QString displayFormat;
    QString resetGroup;  // empty: the sum runs over the whole report
};

class SystemVariable : public TextElement {
public:
    enum class Variable { PageNumber, PrintDateTime, PrintDate, PrintTime };

    explicit SystemVariable(QString name) : TextElement(Kind::SystemVariable, std::move(name)) {}

    Variable variable = Variable::PageNumber;
    // For the print date and time, e.g. "mm/dd/yyyy hh:nn"; empty: the short date format
    // (and the long time format for PrintDateTime).
    QString displayFormat;
};

class Line : public Element {
public:
    enum class Position { Top, Bottom, Left, Right };

    explicit Line(QString name) : Element(Kind::Line, std::move(name)) {}

    Position position = Position::Top;  // the edge of the element's box the line runs along
    double weightPt = 0.75;
    QRgb color = 0xff000000;
    bool stretchWithBand = false;  // a vertical line follows the band when it grows
};

class Shape : public Element {
public:
    explicit Shape(QString name) : Element(Kind::Shape, std::move(name)) {}

    QRgb fill = 0;             // alpha 0: no fill
    QRgb border = 0xff000000;  // alpha 0: no border
    double borderWeightPt = 0.75;
    bool stretchWithBand = false;
};

// A picture stretched to the element's box. An empty picture draws nothing.
class Image : public Element {
public:
    explicit Image(QString name) : Element(Kind::Image, std::move(name)) {}
    QImage picture;
};

class CheckBox : public Element {
public:
    explicit CheckBox(QString name) : Element(Kind::CheckBox, std::move(name)) {}
    bool checked = true;
    QRgb color = 0xff000000;
};

// A child report printed over its own pipeline, from the element's top down, continuing
// onto further pages as needed; elements of the band below the sub-report move down with it.
// Only the child's title, page header, groups, detail and summary print: the page setup
// and the page footer are the main report's. The child's page header and the headers of its
// open groups repeat at the top of each further page it runs onto.
class SubReport : public Element {
public:
    explicit SubReport(QString name);
    ~SubReport() override;

    Report& report() { return *m_report; }
    const Report& report() const { return *m_report; }

private:
    std::unique_ptr<Report> m_report;
};

}  // namespace zorva::report
