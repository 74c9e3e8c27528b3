/*
 * Gives the URL opener interface its out-of-line virtual destructor.
 */
#include "platform/process/urlopener.h"

namespace pelapad::platform {

UrlOpener::~UrlOpener() = default;

} // namespace pelapad::platform
