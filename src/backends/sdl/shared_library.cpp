/*
 * Opens a library with dlopen and finds its functions with dlsym, keeping the first failure in
 * error_.
 */
#include "backends/sdl/shared_library.h"

#include <dlfcn.h>

namespace velmora {

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
    // RTLD_NOW makes an unresolved symbol fail the load here rather than a later call.
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    std::string reason = why ? why : "unknown reason";
    // The loader's message usually starts with the name again.
    if (reason.rfind(soname_ + ": ", 0) == 0) reason.erase(0, soname_.size() + 2);
    error_ = "cannot load " + soname_ + ": " + reason;
}

SharedLibrary::~SharedLibrary() {
    // Pointers obtained through Find must not be used after this.
    if (handle_) dlclose(handle_);
}

void* SharedLibrary::Address(const char* name) {
    if (!handle_) return nullptr;
    void* address = dlsym(handle_, name);
    if (!address && error_.empty()) error_ = soname_ + " has no " + name;
    return address;
}

}  // namespace velmora
