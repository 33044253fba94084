// Loads the library at run time and watches what it registers on its at-exit
// list: nothing at load, one destruction entry at the first use of the shared
// record, run once at unload, and the same again after a new load.
//
// The registrations are seen by interposing __cxa_atexit: this program
// exports its own definition, which the library binds to, and forwards every
// call to the runtime's. A registration counts as the library's by its dso
// handle, the third argument, which names the module whose at-exit list takes
// the routine: so a static object of the library whose destructor lies in the
// C++ runtime counts too. Each of the library's routines is wrapped so that
// its run is counted as well. The entry points are reached with dlsym by their
// mangled names; on this ABI a member function takes the object as its first
// argument, so a member is called through a plain function pointer.
#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "failing_allocator.h"
#include "gtest/gtest.h"
#include "start_barrier.h"
#include "substitution_checks.h"
#include "version/version.h"

namespace {

using version::CVersionInformation;

struct WrappedRoutine {
  void (*routine)(void*);
  void* argument;
};
constexpr std::size_t kMaxWrapped = 4096;
WrappedRoutine wrapped[kMaxWrapped];
std::atomic<std::size_t> registrations{0};
std::atomic<std::size_t> runs{0};

void runWrapped(void* slot) {
  runs.fetch_add(1);
  const WrappedRoutine& entry = *static_cast<WrappedRoutine*>(slot);
  entry.routine(entry.argument);
}

// The dso handle points into the module that registers. The loader names a
// library by the path it was opened with, so this also recognises what the
// library registers while it is being loaded.
bool registeredByLibrary(void* dsoHandle) {
  Dl_info info;
  return dladdr(dsoHandle, &info) != 0 && info.dli_fname != nullptr &&
         std::strcmp(info.dli_fname, NEROVANE_LIBRARY_PATH) == 0;
}

void resetCounts() {
  registrations.store(0);
  runs.store(0);
}

}  // namespace

extern "C" int __cxa_atexit(void (*routine)(void*), void* argument,
                            void* dsoHandle) {
  using Register = int (*)(void (*)(void*), void*, void*);
  static const auto runtimeRegister =
      reinterpret_cast<Register>(dlsym(RTLD_NEXT, "__cxa_atexit"));
  if (registeredByLibrary(dsoHandle)) {
    const std::size_t slot = registrations.fetch_add(1) % kMaxWrapped;
    wrapped[slot] = WrappedRoutine{routine, argument};
    return runtimeRegister(&runWrapped, &wrapped[slot], dsoHandle);
  }
  return runtimeRegister(routine, argument, dsoHandle);
}

namespace {

#if _GLIBCXX_USE_CXX11_ABI
#define STRING_TAG "B5cxx11"
#define STRING_PARAMETER "NSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"
#else
#define STRING_TAG ""
#define STRING_PARAMETER "Ss"
#endif

using Construct = void (*)(CVersionInformation*);
using CopyConstruct = void (*)(CVersionInformation*,
                               const CVersionInformation&);
using Assign = CVersionInformation& (*)(CVersionInformation*,
                                        const CVersionInformation&);
using Destroy = void (*)(CVersionInformation*);
using GetText = const std::string& (*)(const CVersionInformation*);
using GetNumber = int (*)(const CVersionInformation*);
using GetRecord = const CVersionInformation& (*)();
using GetString = std::string (*)();
using Replace = std::string (*)(const std::string&);

// The library, loaded for the life of the object, with its entry points.
class LoadedLibrary {
 public:
  LoadedLibrary() : handle_(dlopen(NEROVANE_LIBRARY_PATH, RTLD_NOW)) {
    if (handle_ == nullptr) throw std::runtime_error(dlerror());
    construct = find<Construct>("_ZN7version19CVersionInformationC1Ev");
    copyConstruct =
        find<CopyConstruct>("_ZN7version19CVersionInformationC1ERKS0_");
    assign = find<Assign>("_ZN7version19CVersionInformationaSERKS0_");
    destroy = find<Destroy>("_ZN7version19CVersionInformationD1Ev");
    getAppNameMember = find<GetText>(
        "_ZNK7version19CVersionInformation10getAppName" STRING_TAG "Ev");
    getMajorVersion =
        find<GetNumber>("_ZNK7version19CVersionInformation15getMajorVersionEv");
    getVersionInformation =
        find<GetRecord>("_ZN7version21getVersionInformationEv");
    getAppName = find<GetString>("_ZN7version10getAppName" STRING_TAG "Ev");
    getDLLVersion =
        find<GetString>("_ZN7version13getDLLVersion" STRING_TAG "Ev");
    replace = find<Replace>(
        "_ZN7version39replaceAppNamePlaceholderWithActualNameER"
        "K" STRING_PARAMETER);
  }

  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  ~LoadedLibrary() { unload(); }

  // Unloads the library and checks that it is really gone.
  void unload() {
    if (handle_ == nullptr) return;
    EXPECT_EQ(dlclose(handle_), 0);
    handle_ = nullptr;
    void* stillThere = dlopen(NEROVANE_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(stillThere, nullptr) << "the library stayed loaded";
    if (stillThere != nullptr) dlclose(stillThere);
  }

  Construct construct;
  CopyConstruct copyConstruct;
  Assign assign;
  Destroy destroy;
  GetText getAppNameMember;
  GetNumber getMajorVersion;
  GetRecord getVersionInformation;
  GetString getAppName;
  GetString getDLLVersion;
  Replace replace;

 private:
  template <typename Function>
  Function find(const char* name) {
    void* address = dlsym(handle_, name);
    if (address == nullptr) throw std::runtime_error(name);
    return reinterpret_cast<Function>(address);
  }

  void* handle_;
};

// Storage for a record that this program owns, built by the library.
struct RecordStorage {
  alignas(CVersionInformation) unsigned char bytes[sizeof(CVersionInformation)];
  CVersionInformation* record() {
    return reinterpret_cast<CVersionInformation*>(bytes);
  }
};

class Lifecycle : public testing::Test {
 protected:
  void SetUp() override { resetCounts(); }
};

TEST_F(Lifecycle, LoadAndUnloadWithoutACallRegisterNothing) {
  for (int cycle = 0; cycle < 3; ++cycle) {
    resetCounts();
    LoadedLibrary library;
    EXPECT_EQ(registrations.load(), 0u);
    library.unload();
    EXPECT_EQ(registrations.load(), 0u);
    EXPECT_EQ(runs.load(), 0u);
  }
}

TEST_F(Lifecycle, OwnRecordsNeverBuildTheSharedRecord) {
  LoadedLibrary library;
  RecordStorage first{};
  RecordStorage second{};
  library.construct(first.record());
  library.copyConstruct(second.record(), *first.record());
  EXPECT_EQ(&library.assign(first.record(), *second.record()), first.record());
  EXPECT_EQ(library.getAppNameMember(first.record()), "Nerovane");
  EXPECT_EQ(library.getMajorVersion(second.record()), 9);
  library.destroy(second.record());
  library.destroy(first.record());

  EXPECT_EQ(registrations.load(), 0u);
  library.unload();
  EXPECT_EQ(runs.load(), 0u);
}

struct FirstCall {
  const char* name;
  std::function<void(LoadedLibrary&)> call;
};

void PrintTo(const FirstCall& firstCall, std::ostream* out) {
  *out << firstCall.name;
}

// A text long enough to need the heap in every string, a deep copy of it to
// compare it with after a call, and the result expected.
const std::string kLongText =
    "APP_NAME keeps this sentence long enough to need the heap.";
const std::string kLongTextCopy = deepCopy(kLongText);
const std::string kLongTextReplaced =
    "Nerovane keeps this sentence long enough to need the heap.";

// Each cycle of the test below starts from zero counts itself.
class FirstUse : public testing::TestWithParam<FirstCall> {};

TEST_P(FirstUse, BuildsOnceRegistersOnceAndIsDestroyedOnceEachLoad) {
  for (int cycle = 0; cycle < 20; ++cycle) {
    resetCounts();
    LoadedLibrary library;
    EXPECT_EQ(registrations.load(), 0u) << "cycle " << cycle;
    GetParam().call(library);
    EXPECT_EQ(registrations.load(), 1u) << "cycle " << cycle;

    // Later calls of any kind find the record built.
    const CVersionInformation& shared = library.getVersionInformation();
    EXPECT_EQ(&shared, &library.getVersionInformation());
    EXPECT_EQ(library.getAppNameMember(&shared), "Nerovane");
    EXPECT_EQ(library.getAppName(), "Nerovane");
    EXPECT_EQ(library.replace("APP_NAME"), "Nerovane");
    GetParam().call(library);
    EXPECT_EQ(registrations.load(), 1u) << "cycle " << cycle;
    EXPECT_EQ(runs.load(), 0u) << "cycle " << cycle;

    library.unload();
    EXPECT_EQ(runs.load(), 1u) << "cycle " << cycle;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachEntryPoint, FirstUse,
    testing::Values(FirstCall{"GetVersionInformation",
                              [](LoadedLibrary& library) {
                                EXPECT_EQ(library.getMajorVersion(
                                              &library.getVersionInformation()),
                                          9);
                              }},
                    FirstCall{"GetAppName",
                              [](LoadedLibrary& library) {
                                EXPECT_EQ(library.getAppName(), "Nerovane");
                              }},
                    FirstCall{"GetDLLVersion",
                              [](LoadedLibrary& library) {
                                EXPECT_EQ(library.getDLLVersion(), "70");
                              }},
                    FirstCall{"ReplaceAppNamePlaceholderWithActualName",
                              [](LoadedLibrary& library) {
                                try {
                                  EXPECT_EQ(library.replace(kLongText),
                                            kLongTextReplaced);
                                } catch (...) {
                                  EXPECT_EQ(kLongText, kLongTextCopy)
                                      << "a failed call changed the text";
                                  throw;
                                }
                                EXPECT_EQ(kLongText, kLongTextCopy);
                              }}),
    [](const testing::TestParamInfo<FirstCall>& info) {
      return std::string(info.param.name);
    });

TEST_F(Lifecycle, ReturnedStringsOutliveTheLibrary) {
  const long liveBefore = failing_allocator::liveAllocations();
  {
    std::string appName;
    std::string dllVersion;
    std::string sentence;
    {
      LoadedLibrary library;
      appName = library.getAppName();
      dllVersion = library.getDLLVersion();
      sentence = library.replace(
          "APP_NAME keeps this sentence long enough to need the heap.");
    }
    EXPECT_EQ(runs.load(), 1u);
    EXPECT_EQ(appName, "Nerovane");
    EXPECT_EQ(dllVersion, "70");
    EXPECT_EQ(sentence,
              "Nerovane keeps this sentence long enough to need the heap.");
  }
  // The caller released them, with no library loaded.
  EXPECT_EQ(failing_allocator::liveAllocations(), liveBefore);
}

TEST_F(Lifecycle, RacingFirstCallsBuildTheRecordOnce) {
  constexpr std::size_t kThreads = 32;
  for (int load = 0; load < 50; ++load) {
    resetCounts();
    LoadedLibrary library;
    const std::vector<const CVersionInformation*> seen =
        resultsOfSimultaneousCalls(
            kThreads, [&] { return &library.getVersionInformation(); });

    for (std::size_t i = 0; i < kThreads; ++i) {
      ASSERT_EQ(seen[i], seen[0]) << "load " << load << ", thread " << i;
    }
    EXPECT_EQ(registrations.load(), 1u) << "load " << load;
    EXPECT_EQ(library.getAppNameMember(seen[0]), "Nerovane");
    EXPECT_EQ(library.getMajorVersion(seen[0]), 9);
    library.unload();
    EXPECT_EQ(runs.load(), 1u) << "load " << load;
  }
}

// Makes each allocation of `call`, as the first call into a fresh load, fail
// in turn: the failure is clean, at most `mostBuildsAfterFailure` builds of
// the record are registered, the next call leaves it built once, and unload
// destroys it once and releases all its storage. A call that fails once the
// record is built may keep the record, and then its storage, what the
// record's build keeps, but nothing else. Where the default texts fit the
// string's inline buffer the call may allocate nothing, and there is no
// failure to inject; the old string ABI, where the record's texts allocate,
// runs these paths.
void expectCleanFirstCallFailures(
    const std::function<void(LoadedLibrary&)>& call,
    std::size_t mostBuildsAfterFailure) {
  const long allocations = [&] {
    LoadedLibrary library;
    return failing_allocator::allocationsMadeBy([&] { call(library); });
  }();
  if (allocations == 0) {
    GTEST_SKIP() << "this first call allocates nothing here";
  }
  const std::size_t recordStorage = [] {
    LoadedLibrary library;
    return failing_allocator::runFailingAt(
               0, [&] { library.getVersionInformation(); })
        .kept.size();
  }();

  for (long n = 1; n <= allocations; ++n) {
    resetCounts();
    LoadedLibrary library;
    const long liveBefore = failing_allocator::liveAllocations();
    std::size_t kept = 0;
    {
      const failing_allocator::Run run =
          failing_allocator::runFailingAt(n, [&] { call(library); });
      EXPECT_LE(registrations.load(), mostBuildsAfterFailure)
          << "allocation " << n;
      if (registrations.load() == 1) kept = recordStorage;
      failing_allocator::expectCleanFailure(run, n, kept);
    }
    EXPECT_EQ(failing_allocator::liveAllocations(),
              liveBefore + static_cast<long>(kept))
        << "allocation " << n;

    EXPECT_EQ(library.getAppName(), "Nerovane");
    EXPECT_EQ(registrations.load(), 1u) << "allocation " << n;
    library.unload();
    EXPECT_EQ(runs.load(), 1u) << "allocation " << n;
    EXPECT_EQ(failing_allocator::liveAllocations(), liveBefore)
        << "allocation " << n << ": unload left the record's storage";
  }
}

// A failed first build leaves the record unbuilt and registers nothing.
TEST_F(Lifecycle, FailedFirstBuildLeavesTheRecordUnbuilt) {
  expectCleanFirstCallFailures(
      [](LoadedLibrary& library) { library.getVersionInformation(); }, 0);
}

// Any entry point may make the first call, and any of its allocations may
// fail, in the first build or after it: the library then holds the record
// built once, with its storage, or not at all, and nothing else.
TEST_P(FirstUse, FailedFirstCallLeavesOneBuildAtMost) {
  expectCleanFirstCallFailures(GetParam().call, 1);
}

}  // namespace
