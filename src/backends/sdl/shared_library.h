#pragma once
// A shared library opened while the game runs, by its soname, and the functions looked up in it. Sound and
// text come from libraries opened this way the first time they are needed, so that start-up does not wait
// for the dynamic loader to map them and everything they bring with them.
#include <string>

namespace velmora {

class SharedLibrary {
  public:
    // Opens the library now. When it cannot be opened, ok() is false and error() says
    // "cannot load <soname>: <the loader's reason>".
    explicit SharedLibrary(std::string soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // True while the library is open and every function asked for so far was found.
    bool ok() const { return error_.empty(); }
    // The first thing that went wrong: the library that could not be opened, or the first function it
    // does not have ("<soname> has no <name>").
    const std::string& error() const { return error_; }
    const std::string& soname() const { return soname_; }

    // The function `name` of the library as a pointer of type Fn*, e.g. Find<decltype(Mix_OpenAudio)>(
    // "Mix_OpenAudio"); nullptr (and ok() turns false) when the library is not open or has no such name.
    template <typename Fn>
    Fn* Find(const char* name) {
        return reinterpret_cast<Fn*>(Address(name));
    }

  private:
    void* Address(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace velmora
