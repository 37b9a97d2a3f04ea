#pragma once
// Windows are described by tables, one row per control, in the order of the
// window definitions (which is also the painting order of labels and pictures).
// buildForm() creates the controls, places them, sets fonts, texts and colours,
// and makes the effective tab order.
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <span>
#include "colours.h"
#include "desktop.h"
#include "fonts.h"

namespace classic {

enum class Kind {
    Label,         // classic::Label
    Button,        // QPushButton; Enter and Space press it while it has the focus
    CloseButton,   // QPushButton with the standard close glyph (window code binds it)
    OkButton,      // QPushButton with the standard OK glyph
    Blank,         // classic::BlankEdit
    ScrollBox,     // classic::ScrollBox; its children name it as parent
    Picture,       // classic::PictureBox
    List,          // hidden QListWidget; text holds the rows separated by '\n'
    Memo,          // classic::Memo
    CheckBox,      // classic::WrapCheckBox whose caption stays on one line
    WrapCheckBox,  // classic::WrapCheckBox; wraps with the WordWrap flag
};

enum Flag : unsigned {
    NoFlags = 0,
    FixedSize = 1u << 0,   // AutoSize off: keep the table's width and height
    WordWrap = 1u << 1,
    Hidden = 1u << 2,
    Disabled = 1u << 3,
    HandCursor = 1u << 4,
    NoBorder = 1u << 5,    // scroll box without border
    ReadOnly = 1u << 6,
    Checked = 1u << 7,
    VScrollBar = 1u << 8,  // memo with a vertical scroll bar
};

inline constexpr int NoTabStop = -1;

struct Control {
    Kind kind;
    const char* name;
    const char* parent;        // nullptr: the window itself
    int left, top, width, height;
    FontSpec font;             // family nullptr: parent's font
    int tabOrder;              // within the parent; NoTabStop for none
    const char* text;          // caption, starting text, or list rows
    unsigned flags = NoFlags;
    Colour colour = Colour::Inherit;
    const char* accessibleName = nullptr;  // defaults to the caption
};

struct WindowSpec {
    const char* name;          // objectName of the window
    const char* caption;
    int left, top;             // designed place of the outer frame
    int outerWidth, outerHeight;
    Border border;
    Colour colour;
    FontSpec font;
};

void setupWindow(QWidget* window, const WindowSpec& spec);
void buildForm(QWidget* window, std::span<const Control> controls);
inline void buildForm(QWidget* window, std::initializer_list<Control> controls)
{
    buildForm(window, std::span<const Control>(controls.begin(), controls.size()));
}

// The control of that name in the window; aborts when the table lacks it.
QWidget* controlNamed(const QWidget* window, const char* name);
template <typename T>
T* control(const QWidget* window, const char* name)
{
    auto* w = qobject_cast<T*>(controlNamed(window, name));
    Q_ASSERT_X(w, "classic::control", name);
    return w;
}

// Row i of a hidden list.
QString listRow(const QWidget* window, const char* listName, int row);

} // namespace classic
