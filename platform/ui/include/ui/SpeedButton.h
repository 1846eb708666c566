#pragma once

#include <QToolButton>

#include <optional>

namespace zorva::ui {

// A flat tool-bar button: caption with an & accelerator (Alt+letter), hint shown as tool
// tip (unless showHint is off: the hint is kept but never shown), glyph above the caption. It never takes the focus, so
// clicking it leaves the focused control (and any edit in progress) where it was. Bind its click with
// Form::bind(button, Event::OnClick, "...").
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& name);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
    // Default on.
    bool showHint() const { return m_showHint; }
    void setShowHint(bool on) { m_showHint = on; }
    void setGlyph(const QIcon& glyph) { setIcon(glyph); }
    // The glyph of the desktop's icon theme with this freedesktop name ("document-print",
    // "go-next", ...), shown in `style` when given (a button too low for a glyph above its
    // caption puts it beside). Without a theme, or a theme without that icon, the button
    // keeps what it shows (its caption, or the glyph it has); returns whether the theme had it.
    bool setThemeGlyph(const QString& iconName, std::optional<Qt::ToolButtonStyle> style = std::nullopt);

    // Clicks the button from code, as the user would (nothing happens when disabled).
    void Click() { click(); }

protected:
    bool event(QEvent* event) override;

private:
    bool m_showHint = true;
};

}  // namespace zorva::ui
