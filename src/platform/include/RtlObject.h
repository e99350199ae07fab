#pragma once
// Roots of the object hierarchy shared by every persistable or owned object.

// Root of every object whose class the metadata table can describe.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Base of objects that can be assigned from another object of a compatible class.
class TPersistent : public TObject {
public:
    virtual void Assign(const TPersistent& source);
};
