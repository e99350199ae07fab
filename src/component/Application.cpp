/*
 * Keeps the process's application object and routes exceptions that nobody caught. The first
 * instance constructed while the shared pointer is empty claims it, and that instance's destructor
 * clears it, so Application() can answer null. CallGuarded hands an escaped std::exception to
 * HandleException, which drops EAbort and passes others to OnException or, when none is assigned,
 * to ShowException.
 */
#include "Application.h"

#include <filesystem>

#include "KvDialogs.h"
#include "VersionApi.h"

namespace {

TApplication*& Current() {
    static TApplication* current = nullptr;
    return current;
}

}  // namespace

ORB_DEFINE_CLASS(TApplication, &TComponent::StaticClassInfo()) {}

void Abort() {
    throw EAbort("Operation aborted");
}

TApplication::TApplication() : TComponent(nullptr) {
    if (!Current()) Current() = this;
}

TApplication::~TApplication() {
    // Must run here: in the base destructor the Notification override would no longer be reached
    // and mainForm_ would not be cleared. The role is given up only afterwards.
    DestroyComponents();
    if (Current() == this) Current() = nullptr;
}

std::string TApplication::Title() const {
    if (!title_.empty()) return title_;
    return std::filesystem::path(ExeName()).stem().string();
}

std::string TApplication::ExeName() const {
    return GetModuleFileName();
}

std::unique_ptr<TMessageLoop> TApplication::SetMessageLoop(std::unique_ptr<TMessageLoop> loop) {
    // After the swap the parameter holds the former loop, null when there was none.
    std::swap(loop, loop_);
    return loop;
}

void TApplication::Run() {
    if (loop_ && !terminated_) loop_->Run(*this);
}

void TApplication::Terminate() {
    terminated_ = true;
    if (loop_) loop_->Quit(*this);
}

void TApplication::HandleException(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error)) return;
    if (OnException)
        OnException(this, error);
    else
        ShowException(error);
}

void TApplication::ShowException(const std::exception& error) {
    ShowMsg(error.what(), Title(), mkError);
}

bool TApplication::CallGuarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        HandleException(error);
        return false;
    }
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == mainForm_) mainForm_ = nullptr;
    TComponent::Notification(component, operation);
}

TApplication* Application() {
    return Current();
}
