#pragma once
// The back end's own widget classes. Each has a class name of its own, so that Qt's accessibility
// asks the back end's factory (QtAccessible.h) for its interface before its own for the base.

#include <QLabel>
#include <QRadioButton>
#include <QWidget>

class INativeEvents;

// A window or pane whose look the core paints.
class TQtPane : public QWidget {
    Q_OBJECT

public:
    explicit TQtPane(INativeEvents& events) : events_(events) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    INativeEvents& events_;
};

// A label that, as a link with the focus, shows the style's focus frame around its text, from
// the first moment it has the focus.
class TQtLabel : public QLabel {
    Q_OBJECT

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A radio button whose group the core keeps: Qt's own exclusivity is off.
class TQtRadioButton : public QRadioButton {
    Q_OBJECT

public:
    TQtRadioButton() { setAutoExclusive(false); }
};
