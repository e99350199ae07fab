#include "HostReadSession.h"

namespace {

thread_local THostReadSession* current = nullptr;

}  // namespace

THostReadSession::THostReadSession() : outer_(current) {
    if (!outer_) current = this;
}

THostReadSession::~THostReadSession() {
    if (!outer_) current = nullptr;
}

THostReadSession* THostReadSession::Current() { return current; }
