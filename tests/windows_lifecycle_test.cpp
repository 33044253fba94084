// Loads the DLL at run time with LoadLibrary and unloads it with FreeLibrary:
// it loads and unloads without a call, any free function may come first,
// strings it returned outlive it, it loads again afresh, and racing first
// calls see one record. What the DLL puts on its at-exit list cannot be seen
// from here: the mingw runtime keeps that list inside the DLL, and the Linux
// lifecycle tests count those registrations instead. Member functions are
// left out because on 32-bit Windows they use the thiscall convention.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "start_barrier.h"
#include "version/version.h"

namespace {

constexpr char kLibrary[] = "nerovane_version70.dll";

using GetRecord = const version::CVersionInformation& (*)();
using GetString = std::string (*)();
using Replace = std::string (*)(const std::string&);

class LoadedLibrary {
 public:
  LoadedLibrary() : module_(LoadLibraryA(kLibrary)) {
    if (module_ == nullptr) throw std::runtime_error("LoadLibrary failed");
    getVersionInformation =
        find<GetRecord>("_ZN7version21getVersionInformationEv");
    getAppName = find<GetString>("_ZN7version10getAppNameB5cxx11Ev");
    getDLLVersion = find<GetString>("_ZN7version13getDLLVersionB5cxx11Ev");
    replace = find<Replace>(
        "_ZN7version39replaceAppNamePlaceholderWithActualNameERKNSt7__"
        "cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  ~LoadedLibrary() { unload(); }

  // Unloads the DLL and checks that it is really gone.
  void unload() {
    if (module_ == nullptr) return;
    EXPECT_TRUE(FreeLibrary(module_));
    module_ = nullptr;
    EXPECT_EQ(GetModuleHandleA(kLibrary), nullptr) << "the DLL stayed loaded";
  }

  GetRecord getVersionInformation;
  GetString getAppName;
  GetString getDLLVersion;
  Replace replace;

 private:
  template <typename Function>
  Function find(const char* name) {
    const FARPROC address = GetProcAddress(module_, name);
    if (address == nullptr) throw std::runtime_error(name);
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
  }

  HMODULE module_;
};

TEST(WindowsLifecycle, LoadsAndUnloadsWithoutACall) {
  for (int cycle = 0; cycle < 5; ++cycle) {
    LoadedLibrary library;
    EXPECT_NE(GetModuleHandleA(kLibrary), nullptr);
  }
}

TEST(WindowsLifecycle, AnyFreeFunctionMayComeFirstInEachLoad) {
  for (int cycle = 0; cycle < 5; ++cycle) {
    {
      LoadedLibrary library;
      EXPECT_EQ(library.getAppName(), "Nerovane");
      EXPECT_EQ(&library.getVersionInformation(),
                &library.getVersionInformation());
    }
    {
      LoadedLibrary library;
      EXPECT_EQ(library.getDLLVersion(), "70");
    }
    {
      LoadedLibrary library;
      EXPECT_EQ(library.replace("APP_NAME"), "Nerovane");
    }
    {
      LoadedLibrary library;
      library.getVersionInformation();
      EXPECT_EQ(library.getAppName(), "Nerovane");
    }
  }
}

// The strings were allocated by the shared C++ runtime DLL on the library's
// behalf; this program releases them after the library is gone.
TEST(WindowsLifecycle, ReturnedStringsOutliveTheLibrary) {
  std::string appName;
  std::string sentence;
  {
    LoadedLibrary library;
    appName = library.getAppName();
    sentence = library.replace(
        "APP_NAME keeps this sentence long enough to need the heap.");
  }
  EXPECT_EQ(appName, "Nerovane");
  EXPECT_EQ(sentence,
            "Nerovane keeps this sentence long enough to need the heap.");
  sentence += " It can still grow.";
  EXPECT_EQ(sentence.substr(0, 8), "Nerovane");
}

TEST(WindowsLifecycle, RacingFirstCallsSeeOneRecord) {
  constexpr std::size_t kThreads = 32;
  for (int load = 0; load < 10; ++load) {
    LoadedLibrary library;
    const std::vector<const version::CVersionInformation*> seen =
        resultsOfSimultaneousCalls(
            kThreads, [&] { return &library.getVersionInformation(); });
    for (std::size_t i = 0; i < kThreads; ++i) {
      ASSERT_EQ(seen[i], seen[0]) << "load " << load << ", thread " << i;
    }
    EXPECT_EQ(library.getAppName(), "Nerovane");
  }
}

}  // namespace
