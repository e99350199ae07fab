#pragma once
// A list of owned items of one item class, created by the collection itself.

#include <functional>
#include <memory>
#include <vector>

#include "RtlObject.h"

class TCollection;

// Base of the items a collection holds.
class TCollectionItem : public TPersistent {
public:
    TCollection* Collection() const { return collection_; }

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
};

class TCollection : public TPersistent {
public:
    using ItemFactory = std::function<std::unique_ptr<TCollectionItem>()>;
    explicit TCollection(ItemFactory factory) : factory_(std::move(factory)) {}

    int Count() const { return static_cast<int>(items_.size()); }
    // Item at Index; raises EListError "List index out of bounds (%d)" outside the list.
    TCollectionItem* Items(int index) const;
    // Creates a new item of the collection's item class at the end.
    TCollectionItem* Add();
    void Delete(int index);
    void Clear() { items_.clear(); }

private:
    ItemFactory factory_;
    std::vector<std::unique_ptr<TCollectionItem>> items_;
};
