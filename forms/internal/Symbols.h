// Inside the layer only: functions of a library the layer loads itself, looked up by name.
#pragma once

#include <dlfcn.h>

// Sets function to the library's function of that name; whether it has one.
template <class Function> bool resolve(void *library, const char *name, Function &function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}
