/*
 * Ends the Assign chain: assigning to itself does nothing, any other source raises EConvertError.
 */
#include "RtlObject.h"

#include "RtlErrors.h"

void TPersistent::Assign(const TPersistent& source) {
    if (&source == this) return;
    throw EConvertError("Cannot assign an object of an incompatible class");
}
