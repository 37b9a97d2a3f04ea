// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows are described by tables, one row per control, in the order of the
// window definitions (which is also the painting order of labels and pictures).
// buildForm() creates the controls, places them, sets fonts, texts and colours,
// makes the effective tab order, and hands each control to the window member
// its row names, so that the window's code reaches its controls by type and
// name, checked by the compiler.
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include "colours.h"
#include "desktop.h"
#include "fonts.h"

namespace widgets {

enum class Kind {
    Label,         // widgets::Label
    Button,        // QPushButton; Enter and Space press it while it has the focus
    CloseButton,   // QPushButton with the standard close glyph (window code binds it)
    OkButton,      // QPushButton with the standard OK glyph
    Blank,         // widgets::BlankEdit
    ScrollBox,     // widgets::ScrollBox; its children name it as parent
    Picture,       // widgets::PictureBox
    Memo,          // widgets::Memo
    CheckBox,      // widgets::WrapCheckBox whose caption stays on one line
    WrapCheckBox,  // widgets::WrapCheckBox; wraps with the WordWrap flag
    Given,         // a control the window built itself (the row's give names
                   // it): placed, named and ordered like the others. A given
                   // scroll box brings its own controls, in their own order.
};

enum Flag : unsigned {
    NoFlags = 0,
    FixedSize = 1u << 0,   // keep the table's width and height; don't fit the caption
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

// Hands a built control to its window: stores it in the member a row names.
using Binding = void (*)(QWidget* window, QWidget* control);
// The control a window built itself, for a Kind::Given row to place.
using Giver = QWidget* (*)(QWidget* window);

namespace detail {
template <typename M> struct MemberOf;
template <typename W, typename T> struct MemberOf<T* W::*> {
    using Window = W;
    using Control = T;
};
template <typename W, typename T, std::size_t N> struct MemberOf<std::array<T*, N> W::*> {
    using Window = W;
    using Control = T;
};
template <typename W, typename T> struct MemberOf<QList<T*> W::*> {
    using Window = W;
    using Control = T;
};
[[noreturn]] void wrongBinding(const QWidget* window, const QWidget* control);

// The window and the control as the member's types; a row that names a member
// of another type is a fault of the table.
template <auto Member>
auto typed(QWidget* window, QWidget* control)
{
    using M = MemberOf<decltype(Member)>;
    auto* w = qobject_cast<typename M::Window*>(window);
    auto* c = qobject_cast<typename M::Control*>(control);
    if (!w || !c)
        wrongBinding(window, control);
    return std::pair{w, c};
}

template <auto Member>
void bindMember(QWidget* window, QWidget* control)
{
    const auto [w, c] = typed<Member>(window, control);
    w->*Member = c;
}

template <auto Member, std::size_t Index>
void bindElement(QWidget* window, QWidget* control)
{
    const auto [w, c] = typed<Member>(window, control);
    (w->*Member).at(Index) = c;
}

template <auto Member>
void bindAppended(QWidget* window, QWidget* control)
{
    const auto [w, c] = typed<Member>(window, control);
    (w->*Member).append(c);
}

template <auto Member>
QWidget* givenMember(QWidget* window)
{
    using M = MemberOf<decltype(Member)>;
    auto* w = qobject_cast<typename M::Window*>(window);
    QWidget* c = w ? w->*Member : nullptr;
    if (!c)
        wrongBinding(window, nullptr);
    return c;
}
} // namespace detail

// The row's control goes to the member: to<&Window::m_check>, to entry i of a
// member array: toEntry<&Window::m_blanks, i>, or to the end of a member list:
// toList<&Window::m_slots>. A Kind::Given row places the control a member
// already holds: given<&Window::m_text>.
template <auto Member>
inline constexpr Binding to = &detail::bindMember<Member>;
template <auto Member, std::size_t Index>
inline constexpr Binding toEntry = &detail::bindElement<Member, Index>;
template <auto Member>
inline constexpr Binding toList = &detail::bindAppended<Member>;
template <auto Member>
inline constexpr Giver given = &detail::givenMember<Member>;

struct Control {
    Kind kind;
    const char* name;          // objectName, as the window's description names it
    const char* parent;        // nullptr: the window itself; else a scroll box above
    int left, top, width, height;
    FontSpec font;             // family nullptr: parent's font
    int tabOrder;              // within the parent; NoTabStop for none
    const char* text;          // caption or starting text
    unsigned flags = NoFlags;
    Colour colour = Colour::Inherit;
    Binding bind = nullptr;    // the window member that keeps the control
    const char* accessibleName = nullptr;  // defaults to the caption
    Giver give = nullptr;      // a Kind::Given row's control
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
// The row of that name in a window's table. A name the table lacks is a fault
// of the program: std::logic_error.
const Control& rowNamed(std::span<const Control> controls, const char* name);

} // namespace widgets
