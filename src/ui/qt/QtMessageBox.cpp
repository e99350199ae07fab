/*
 * Turns flag bits into a QMessageBox, and the button that ended it into an answer code.
 * RunMessageBox reads the kind of box back from its buttons, so it needs no flags.
 */
#include "QtMessageBox.h"

#include <QMessageBox>

#include "QtText.h"
#include "KvDialogs.h"

std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, const std::string& caption,
                                             unsigned flags) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(ToQString(caption));
    box->setText(ToQString(text));
    // These four bits hold one value, not separate switches, so they are compared as a whole; an
    // unknown value shows no icon.
    switch (flags & 0xF0u) {
        case kMbIconError: box->setIcon(QMessageBox::Critical); break;
        case kMbIconQuestion: box->setIcon(QMessageBox::Question); break;
        case kMbIconWarning: box->setIcon(QMessageBox::Warning); break;
        case kMbIconInformation: box->setIcon(QMessageBox::Information); break;
        default: box->setIcon(QMessageBox::NoIcon); break;
    }
    switch (flags & 0x0Fu) {
        case kMbOkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box->setEscapeButton(QMessageBox::Cancel);
            break;
        case kMbYesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setEscapeButton(QMessageBox::No);
            break;
        default:
            box->setStandardButtons(QMessageBox::Ok);
            // Closing the box counts as pressing its escape button, so a box with only OK then
            // answers kIdOk.
            box->setEscapeButton(QMessageBox::Ok);
            break;
    }
    return box;
}

int RunMessageBox(QMessageBox& box) {
    const bool yesNo = box.button(QMessageBox::Yes) != nullptr;
    box.exec();
    // Cancel has no case of its own: it reaches the default, as does a box that ended without a
    // clicked button.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok: return kIdOk;
        case QMessageBox::Yes: return kIdYes;
        case QMessageBox::No: return kIdNo;
        default: return yesNo ? kIdNo : kIdCancel;
    }
}
