#pragma once
// A data module: a container of non-visual components built from its stored definition.

#include <string_view>

#include "Component.h"

class TDataModule : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TDataModule(TComponent* owner);

    // Fired once the module and its components have loaded.
    TNotifyEvent OnCreate;
    // Fired by BeforeDestruction, while the module is still whole.
    TNotifyEvent OnDestroy;

    void BeforeDestruction() override;

protected:
    // Reads the module's definition (ReadComponentDefinition), then fires OnCreate. The
    // concrete module calls it at the end of its constructor, after registering its handlers
    // and fields.
    void CreateFromDefinition(std::string_view definition);

private:
    bool destroyFired_ = false;
};
