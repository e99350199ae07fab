/*
 * Wraps one Qt widget for each control of the core: the core's setters become Qt calls, and what
 * the user does goes back through events_. The constructor makes the widget for its kind, stores a
 * pointer to the native object on it, and listens through signals and an event filter. applying_
 * is set around changes made from here, so that memo texts and window moves are not reported as
 * the user's. Two costly steps wait until they are needed: a memo's text until its window shows,
 * and an editable list's line edit until it is shown or edited. Qt may delete the widget first, so
 * methods test widget_ before using it.
 */
#include "QtNativeWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "FlagScope.h"
#include "Graphics.h"
#include "QtFonts.h"
#include "QtGraphics.h"
#include "QtText.h"
#include "QtWidgetClasses.h"

namespace {

// The widget property that leads from a widget to its native object.
constexpr char kNativeProperty[] = "orbNativeWidget";

// The look last given to any control, at first the core's default one.
TFontLook& LastGivenFont() {
    // One look for the whole process, shared by all native objects: SetFont writes it and
    // MakeTextWidget reads it.
    static TFontLook font;
    return font;
}

// Qt's text widgets lay their empty text out as they are made, in the application's font, which
// would load the desktop's font only for that. They are made while the application's font is the
// one last given to a control and hold it from the start, so they need no font of their own
// before the core gives them theirs.
template <class TextWidget>
TextWidget* MakeTextWidget() {
    const QFont font = QtFontOf(LastGivenFont());
    TQtApplicationFontScope scope(font);
    auto* widget = new TextWidget;
    widget->setFont(font);
    return widget;
}

// Both list kinds start as a plain drop-down list; for ComboBox the constructor sets
// editablePending_, and the line edit follows later. SetText and Text cast the widget by its kind
// without checking, so a kind that gets another widget class here must be changed there too.
QWidget* MakeWidget(TNativeKind kind, INativeEvents& events) {
    switch (kind) {
        case TNativeKind::Window:
        case TNativeKind::Pane: return new TQtPane(events);
        case TNativeKind::Edit: return MakeTextWidget<QLineEdit>();
        case TNativeKind::Memo: {
            auto* memo = MakeTextWidget<QPlainTextEdit>();
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            return memo;
        }
        case TNativeKind::ComboBox:
        case TNativeKind::DropDownList: return new QComboBox;
        case TNativeKind::CheckBox: return new QCheckBox;
        case TNativeKind::RadioButton: return new TQtRadioButton;
        case TNativeKind::Button: {
            auto* button = new QPushButton;
            // An auto-default button in a Qt dialog becomes the default one when it takes the
            // focus; with this off, SetDefault decides.
            button->setAutoDefault(false);
            return button;
        }
        case TNativeKind::Label: {
            auto* label = new TQtLabel;
            // By default Qt guesses whether a label's text is rich text; as plain text, a caption
            // with tags in it shows just as it was given.
            label->setTextFormat(Qt::PlainText);
            return label;
        }
    }
    return new QWidget;
}

// A negative size becomes empty: a width of -5 gives 0.
QRect ToQRect(const TRect& rect) {
    return {rect.Left, rect.Top, std::max(rect.Width, 0), std::max(rect.Height, 0)};
}

// Takes width() and height(), since QRect's right() and bottom() lie one pixel short of left plus
// width and top plus height.
TRect FromQRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// The first style that applies wins, in the order frameless, tool window, dialog, fixed: a tool
// window that is also a dialog becomes Qt::Tool. CustomizeWindowHint turns Qt's default title bar
// buttons off, so the framed styles have just those listed, without a maximize button; a plain
// sizable window keeps Qt's defaults.
Qt::WindowFlags WindowFlagsOf(bool fixed, bool dialog, bool frameless, bool toolWindow) {
    const Qt::WindowFlags framed = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frameless) return Qt::Window | Qt::FramelessWindowHint;
    if (toolWindow) return Qt::Tool | framed;
    if (dialog) return Qt::Dialog | framed;
    if (fixed) return Qt::Window | framed | Qt::WindowMinimizeButtonHint;
    return Qt::Window;
}

}  // namespace

QtNativeWidget::QtNativeWidget(TNativeKind kind, INativeEvents& events)
    : kind_(kind),
      events_(events),
      widget_(MakeWidget(kind, events)),
      editablePending_(kind == TNativeKind::ComboBox) {
    QWidget& widget = *widget_;
    // Stored as a QtNativeWidget pointer turned into void*, which Of must cast back to exactly
    // that type: the class has two bases, and a pointer to one of them may have another address.
    widget.setProperty(kNativeProperty, QVariant::fromValue(static_cast<void*>(this)));
    // Focus policy and cursor are read before the core can change them, for SetFocusable and
    // SetCursor to return to. WA_SetCursor tells a cursor of the widget's own from one inherited
    // from its parent.
    ownFocus_ = widget.focusPolicy();
    if (widget.testAttribute(Qt::WA_SetCursor)) ownCursor_ = widget.cursor();
    widget.installEventFilter(this);
    ConnectSignals();
}

// deleting_ comes first, so that the widget's destroyed signal is not reported as a deletion by
// Qt, and the property is cleared so that Of no longer finds this object. Child widgets still
// inside are deleted along with the widget, and their native objects do report NativeDestroyed.
QtNativeWidget::~QtNativeWidget() {
    deleting_ = true;
    if (QWidget* widget = widget_.data()) {
        widget->setProperty(kNativeProperty, QVariant());
        delete widget;
    }
}

// The radio button is tested before QAbstractButton, which it also is. The signals chosen for
// buttons, line edits and lists come from the user's actions and not from setChecked, setText or
// setCurrentIndex, so they need no look at applying_. A label has no such signal; its clicks come
// through eventFilter.
void QtNativeWidget::ConnectSignals() {
    QWidget* widget = widget_.data();
    connect(widget, &QObject::destroyed, this, [this] {
        if (!deleting_) events_.NativeDestroyed();
    });
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        // A radio button the user clicks is chosen, also when it was chosen already.
        connect(radio, &QRadioButton::clicked, this, [this, radio] {
            if (!radio->isChecked()) {
                TFlagScope applying(applying_);
                radio->setChecked(true);
            }
            events_.NativeClicked();
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this] { events_.NativeClicked(); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this] { events_.NativeTextChanged(); });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        // textChanged also comes for setPlainText, so here applying_ has to tell the core's texts
        // from the user's typing.
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            if (!applying_) events_.NativeTextChanged();
        });
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // activated comes also when the user picks the item that is chosen already.
        connect(box, &QComboBox::activated, this,
                [this](int index) { events_.NativeItemChosen(index); });
        WatchLineEdit(*box);
    }
}

// An editable list's line edit: made anew whenever the list becomes editable.
void QtNativeWidget::WatchLineEdit(QComboBox& box) {
    QLineEdit* edit = box.lineEdit();
    if (!edit) return;
    // The line edit covers most of the list and gets tool tip events of its own, so they must pass
    // the same filter. eventFilter therefore sees two objects and compares watched with widget_
    // where the difference matters.
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] { events_.NativeTextChanged(); });
}

// A widget without the property, or with it cleared by the destructor, gives an empty QVariant and
// so a null pointer.
QtNativeWidget* QtNativeWidget::Of(const QWidget* widget) {
    if (!widget) return nullptr;
    return static_cast<QtNativeWidget*>(widget->property(kNativeProperty).value<void*>());
}

// Windows stay without a parent. Qt hides a widget that gets a new parent and moves it to the
// parent's origin, so the remembered bounds and visibility are applied again afterwards. Without a
// parent the control stays hidden, as Qt would show it as a window of its own.
void QtNativeWidget::SetParent(INativeWidget* parent) {
    QWidget* widget = widget_.data();
    if (!widget || IsWindow()) return;
    auto* native = dynamic_cast<QtNativeWidget*>(parent);
    QWidget* parentWidget = native ? native->Widget() : nullptr;
    if (widget->parentWidget() == parentWidget) return;
    widget->setParent(parentWidget);
    if (!parentWidget) return;
    widget->setGeometry(ToQRect(bounds_));
    widget->setVisible(visible_);
}

void QtNativeWidget::SetBounds(const TRect& bounds) {
    bounds_ = bounds;
    QWidget* widget = widget_.data();
    if (!widget) return;
    TFlagScope applying(applying_);
    const QRect rect = ToQRect(bounds);
    // The old fixed size would hold the new one back: a window fixed at 300 by 200 stays that size
    // when setGeometry asks for 400 by 250, so the fixed size changes first.
    if (IsWindow() && fixed_) widget->setFixedSize(rect.size());
    widget->setGeometry(rect);
}

// A control shows only inside its parent; a window shows on its own.
void QtNativeWidget::SetVisible(bool visible) {
    // Kept also while the control has no parent; SetParent applies it later.
    visible_ = visible;
    QWidget* widget = widget_.data();
    if (widget && (IsWindow() || widget->parentWidget())) widget->setVisible(visible);
}

// Qt counts a widget as visible only when its parents are too, so a control in a hidden window is
// not shown whatever SetVisible was told.
bool QtNativeWidget::IsShown() const { return widget_ && widget_->isVisible(); }

void QtNativeWidget::SetEnabled(bool enabled) {
    if (widget_) widget_->setEnabled(enabled);
}

void QtNativeWidget::SetText(const std::string& text) {
    QWidget* widget = widget_.data();
    if (!widget) return;
    TFlagScope applying(applying_);
    switch (kind_) {
        case TNativeKind::Window: widget->setWindowTitle(ToQString(text)); break;
        case TNativeKind::Pane: paneText_ = text; break;
        case TNativeKind::Edit: static_cast<QLineEdit*>(widget)->setText(ToQString(text)); break;
        case TNativeKind::Memo: SetMemoText(ToQStringLines(text)); break;
        case TNativeKind::ComboBox:
        case TNativeKind::DropDownList: {
            auto* box = static_cast<QComboBox*>(widget);
            // Makes a line edit that is still pending, so that free text has a place to go. A list
            // made read-only is no longer pending and takes the branch below, where a text that is
            // not among the items leaves the choice as it was.
            MakeListEditable();
            if (box->isEditable()) {
                box->setEditText(ToQString(text));
            } else {
                const int index = box->findText(ToQString(text), Qt::MatchExactly);
                if (index >= 0) box->setCurrentIndex(index);
            }
            break;
        }
        case TNativeKind::CheckBox:
        case TNativeKind::RadioButton:
        case TNativeKind::Button:
            static_cast<QAbstractButton*>(widget)->setText(ToQString(text));
            break;
        case TNativeKind::Label: static_cast<QLabel*>(widget)->setText(ToQString(text)); break;
    }
}

std::string QtNativeWidget::Text() const {
    QWidget* widget = widget_.data();
    if (!widget) return {};
    switch (kind_) {
        case TNativeKind::Window: return FromQString(widget->windowTitle());
        case TNativeKind::Pane: return paneText_;
        case TNativeKind::Edit: return FromQString(static_cast<QLineEdit*>(widget)->text());
        case TNativeKind::Memo: {
            QString text = MemoText();
            // Qt parts the lines of a memo with a line feed alone; the caller gets a carriage
            // return and a line feed.
            text.replace(QChar('\n'), QLatin1String("\r\n"));
            return FromQString(text);
        }
        case TNativeKind::ComboBox:
        case TNativeKind::DropDownList:
            return FromQString(static_cast<QComboBox*>(widget)->currentText());
        case TNativeKind::CheckBox:
        case TNativeKind::RadioButton:
        case TNativeKind::Button:
            return FromQString(static_cast<QAbstractButton*>(widget)->text());
        case TNativeKind::Label: return FromQString(static_cast<QLabel*>(widget)->text());
    }
    return {};
}

// A memo inside a window not shown yet keeps its text until it is shown, or else its window:
// laid out then, at its final width and with its scroll bars as they will be, it is laid out
// once, not at every change of the page's texts and wrapping and again when a scroll bar it no
// longer needs goes away. Hidden memos have their text from the window's first moment on screen.
void QtNativeWidget::SetMemoText(const QString& text) {
    auto* memo = static_cast<QPlainTextEdit*>(widget_.data());
    if (memo->parentWidget() && !memo->window()->isVisible()) {
        // Compared with what the widget holds, not with the text waiting: if the widget has "a"
        // and "b" waits, setting "a" drops the "b" and nothing is left to lay out.
        pendingMemoText_ = memo->toPlainText() != text ? std::optional(text) : std::nullopt;
        return;
    }
    pendingMemoText_.reset();
    // setPlainText resets the cursor and the undo history and lays the text out anew, so an equal
    // text is not set again.
    if (memo->toPlainText() != text) memo->setPlainText(text);
}

QString QtNativeWidget::MemoText() const {
    // The waiting text is the newer one, so a caller reads back what it set even before the widget
    // has it. Text has already made sure that the widget exists.
    if (pendingMemoText_) return *pendingMemoText_;
    return static_cast<QPlainTextEdit*>(widget_.data())->toPlainText();
}

void QtNativeWidget::ShowPendingMemoText() {
    auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data());
    // The cast gives null for other kinds, so the filter can call this for any control being
    // shown.
    if (!memo || !pendingMemoText_) return;
    TFlagScope applying(applying_);
    // The waiting text is taken out before the widget gets it, so MemoText reads the widget from
    // then on.
    memo->setPlainText(*std::exchange(pendingMemoText_, std::nullopt));
}

// Shown after the controls that show with it, a window gives the rest their text.
void QtNativeWidget::ShowPendingMemoTexts() {
    // Searches at every depth, so memos within panes are found too.
    for (QPlainTextEdit* memo : widget_->findChildren<QPlainTextEdit*>())
        if (QtNativeWidget* native = Of(memo)) native->ShowPendingMemoText();
}

// Keeps the chosen position, not the chosen text. With item 2 chosen, a new list of five items has
// its own item 2 chosen, and a list of two items has none.
void QtNativeWidget::SetItems(const std::vector<std::string>& items) {
    auto* box = qobject_cast<QComboBox*>(widget_.data());
    if (!box) return;
    TFlagScope applying(applying_);
    const int index = box->currentIndex();
    // Read before clear, which empties the line edit as well.
    const QString edited = box->isEditable() ? box->currentText() : QString();
    box->clear();
    for (const std::string& item : items) box->addItem(ToQString(item));
    // Needed also when nothing was chosen, since Qt picks the first item by itself when an empty
    // list without free text gets one.
    box->setCurrentIndex(index < box->count() ? index : -1);
    // Typed text is put back when no item was chosen before; otherwise the text follows the
    // choice.
    if (box->isEditable() && index < 0) box->setEditText(edited);
}

void QtNativeWidget::SetItemIndex(int32_t index) {
    auto* box = qobject_cast<QComboBox*>(widget_.data());
    if (!box) return;
    TFlagScope applying(applying_);
    // Any index outside the list means no choice: with three items, 2 picks the last, while 3 and
    // -1 pick none.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

int32_t QtNativeWidget::ItemIndex() const {
    auto* box = qobject_cast<QComboBox*>(widget_.data());
    // -1 stands both for no choice and for a control that is not a list.
    return box ? box->currentIndex() : -1;
}

void QtNativeWidget::SetChecked(bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(widget_.data());
    // Push buttons are not checkable and are left out. No applying_ is needed, because setChecked
    // does not emit the clicked signal that ConnectSignals listens to.
    if (button && button->isCheckable()) button->setChecked(checked);
}

bool QtNativeWidget::Checked() const {
    auto* button = qobject_cast<QAbstractButton*>(widget_.data());
    return button && button->isChecked();
}

// For either list kind this decides whether free text can be typed, whichever kind it was made as.
void QtNativeWidget::SetReadOnly(bool readOnly) {
    QWidget* widget = widget_.data();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setReadOnly(readOnly);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) memo->setReadOnly(readOnly);
    else if (auto* box = qobject_cast<QComboBox*>(widget)) SetListEditable(*box, !readOnly);
}

// A read-only combo box is a drop-down list without free text; its items and choice stay.
void QtNativeWidget::SetListEditable(QComboBox& box, bool editable) {
    // An explicit choice settles the matter, also when nothing else changes here: without this, a
    // list made read-only would turn editable again at its first show.
    editablePending_ = false;
    if (box.isEditable() == editable) return;
    TFlagScope applying(applying_);
    const int index = box.currentIndex();
    box.setEditable(editable);
    box.setCurrentIndex(index);
    if (editable) WatchLineEdit(box);
}

// Has an effect once at most, since SetListEditable clears editablePending_.
void QtNativeWidget::MakeListEditable() {
    auto* box = qobject_cast<QComboBox*>(widget_.data());
    if (editablePending_ && box) SetListEditable(*box, true);
}

void QtNativeWidget::SetWordWrap(bool wrap) {
    QWidget* widget = widget_.data();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    else if (auto* label = qobject_cast<QLabel*>(widget)) label->setWordWrap(wrap);
}

void QtNativeWidget::SetMaxLength(int32_t length) {
    QWidget* widget = widget_.data();
    QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // The limit belongs to the line edit, so a pending one is made now to take it. A list
        // without free text has no line edit, and the limit is dropped.
        MakeListEditable();
        edit = box->lineEdit();
    }
    // Zero or less means no limit of the core's, which is Qt's own default of 32767 characters; 10
    // stays 10.
    if (edit) edit->setMaxLength(length > 0 ? length : 32767);
}

void QtNativeWidget::SetScrollBars(bool horizontal, bool vertical) {
    auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data());
    if (!memo) return;
    // False does not forbid a scroll bar: it then appears when the text needs it.
    memo->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    memo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void QtNativeWidget::SetDefault(bool isDefault) {
    if (auto* button = qobject_cast<QPushButton*>(widget_.data())) button->setDefault(isDefault);
}

void QtNativeWidget::SetFont(const TFontLook& font) {
    LastGivenFont() = font;
    if (widget_) widget_->setFont(QtFontOf(font));
}

void QtNativeWidget::SetColors(TColor background, TColor text) {
    QWidget* widget = widget_.data();
    // colors_ is empty at first and equals no pair, so the first colours go through whatever they
    // are.
    if (!widget || colors_ == std::pair(background, text)) return;
    colors_ = {background, text};
    ApplyBackgroundColor(*widget, background, IsWindow());
    ApplyTextColor(*widget, text);
}

void QtNativeWidget::SetCursor(int32_t cursor) {
    QWidget* widget = widget_.data();
    if (!widget) return;
    // A cursor number without a shape of its own brings back the widget's first cursor, or else
    // the one inherited from its parent.
    if (auto shape = CursorShapeOf(cursor)) widget->setCursor(*shape);
    else if (ownCursor_) widget->setCursor(*ownCursor_);
    else widget->unsetCursor();
}

void QtNativeWidget::SetHint(const std::string& hint, bool show) {
    // The text is set even when it is not to be shown; eventFilter holds the tool tip back.
    showHint_ = show;
    if (widget_) widget_->setToolTip(ToQString(hint));
}

// A control that is not focusable leaves the Tab order but can still take the focus by a click if
// it could before: StrongFocus becomes ClickFocus, and TabFocus becomes NoFocus.
void QtNativeWidget::SetFocusable(bool focusable) {
    focusable_ = focusable;
    if (!widget_) return;
    const bool clickable = (ownFocus_ & Qt::ClickFocus) != 0;
    widget_->setFocusPolicy(focusable ? ownFocus_ : clickable ? Qt::ClickFocus : Qt::NoFocus);
}

void QtNativeWidget::SetFocus() {
    // As a keyboard move, so that the style draws the focus frame.
    if (widget_) widget_->setFocus(Qt::TabFocusReason);
}

bool QtNativeWidget::HasFocus() const { return widget_ && widget_->hasFocus(); }

void QtNativeWidget::SetWindowStyle(bool fixed, bool dialog, bool frameless, bool toolWindow) {
    QWidget* widget = widget_.data();
    if (!widget || !IsWindow()) return;
    fixed_ = fixed;
    // setWindowFlags hides a window, so one that was on screen has to be shown again below.
    const bool shown = widget->isVisible();
    {
        TFlagScope applying(applying_);
        widget->setWindowFlags(WindowFlagsOf(fixed, dialog, frameless, toolWindow));
        ApplySizeLimits();
    }
    if (shown) widget->show();
}

// Limits given to a fixed window are kept and take effect when SetWindowStyle makes it sizable.
void QtNativeWidget::SetSizeLimits(const TSize& minimum, const TSize& maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    TFlagScope applying(applying_);
    ApplySizeLimits();
}

// A fixed window keeps its client size; otherwise the limits hold, 0 for none.
void QtNativeWidget::ApplySizeLimits() {
    QWidget* widget = widget_.data();
    if (!widget || !IsWindow()) return;
    if (fixed_) {
        widget->setFixedSize(widget->size());
        return;
    }
    widget->setMinimumSize(std::max(minimum_.Width, 0), std::max(minimum_.Height, 0));
    // A maximum of 0 would shrink the window to nothing, so it becomes Qt's largest size: 800 by 0
    // limits the width to 800 and leaves the height free. Setting both limits also undoes an
    // earlier setFixedSize.
    widget->setMaximumSize(maximum_.Width > 0 ? maximum_.Width : QWIDGETSIZE_MAX,
                           maximum_.Height > 0 ? maximum_.Height : QWIDGETSIZE_MAX);
}

void QtNativeWidget::Repaint() {
    // update only queues the painting, and Qt joins several requests into one.
    if (widget_) widget_->update();
}

void QtNativeWidget::SetAccessibleText(const std::string& name, const std::string& description) {
    QWidget* widget = widget_.data();
    if (!widget) return;
    // Qt tells the screen reader of every new name (a focused Next turning into Send), so only a
    // name that changed is set.
    if (const QString newName = ToQStringLines(name); widget->accessibleName() != newName)
        widget->setAccessibleName(newName);
    if (const QString newDescription = ToQStringLines(description);
        widget->accessibleDescription() != newDescription)
        widget->setAccessibleDescription(newDescription);
}

void QtNativeWidget::SetLabelFor(INativeWidget& control) {
    auto* label = qobject_cast<QLabel*>(widget_.data());
    QWidget* buddy = QtWidgetOf(&control);
    if (label && buddy && label->buddy() != buddy) label->setBuddy(buddy);
}

void QtNativeWidget::SetAccessibleRole(TNativeRole role) {
    role_ = role;
    if (kind_ != TNativeKind::Label) return;
    // Goes through SetFocusable so that an earlier choice still holds: a link set not focusable
    // gets ClickFocus instead of StrongFocus.
    ownFocus_ = role == TNativeRole::Link ? Qt::StrongFocus : Qt::NoFocus;
    SetFocusable(focusable_);
}

void QtNativeWidget::Close() {
    if (!widget_) return;
    // The core has decided already, so the close event passes eventFilter without
    // NativeCloseQuery.
    TFlagScope closing(closingByCore_);
    widget_->close();
}

uintptr_t QtNativeWidget::Handle() const {
    QWidget* widget = widget_.data();
    if (!widget) return 0;
    // winId would make a native window for a child control that has none, while internalWinId
    // gives 0 then.
    return static_cast<uintptr_t>(widget->isWindow() ? widget->winId() : widget->internalWinId());
}

void QtNativeWidget::ReportWindowMoved() {
    QWidget* widget = widget_.data();
    if (!widget || applying_) return;
    const TRect client = FromQRect(widget->geometry());
    // One change can bring both a move and a resize event; the second finds the same bounds and is
    // not reported. bounds_ is updated before the call, so an event that arrives during it finds
    // no difference either.
    if (client == bounds_) return;
    bounds_ = client;
    events_.NativeWindowMoved(client);
}

// Returning true ends an event here; the others go on to the widget.
bool QtNativeWidget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            if (showHint_) break;
            // Both the accept and the true are needed, or Qt would offer the tool tip event to the
            // parent, whose own hint could then show.
            event->accept();
            return true;
        case QEvent::MouseButtonRelease:
            if (kind_ == TNativeKind::Label && watched == widget_.data() &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                events_.NativeClicked();
            break;
        case QEvent::Close:
            if (!IsWindow() || watched != widget_.data() || closingByCore_) break;
            if (!events_.NativeCloseQuery()) {
                // An ignored close event leaves the window open, and true keeps the widget from
                // accepting it after all.
                event->ignore();
                return true;
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (IsWindow() && watched == widget_.data()) ReportWindowMoved();
            break;
        case QEvent::Show:
            if (watched != widget_.data()) break;
            MakeListEditable();
            if (IsWindow()) ShowPendingMemoTexts();
            else ShowPendingMemoText();
            break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

QWidget* QtWidgetOf(const INativeWidget* native) {
    auto* qt = native ? dynamic_cast<const QtNativeWidget*>(&native->Made()) : nullptr;
    return qt ? qt->Widget() : nullptr;
}
