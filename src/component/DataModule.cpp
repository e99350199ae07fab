/*
 * Publishes the two module events as properties and fires them: OnCreate after the definition is
 * read, OnDestroy before the base method runs.
 */
#include "DataModule.h"

#include "ComponentClasses.h"
#include "DefinitionReader.h"

ORB_DEFINE_COMPONENT(TDataModule, &TComponent::StaticClassInfo()) {
    c.Event("OnCreate", &TDataModule::OnCreate);
    c.Event("OnDestroy", &TDataModule::OnDestroy);
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}

void TDataModule::BeforeDestruction() {
    if (!destroyFired_ && OnDestroy) {
        // Set before the call, so a handler that leads back here does not fire again.
        destroyFired_ = true;
        OnDestroy(this);
    }
    TComponent::BeforeDestruction();
}

void TDataModule::CreateFromDefinition(std::string_view definition) {
    ReadComponentDefinition(*this, definition);
    if (OnCreate) OnCreate(this);
}
