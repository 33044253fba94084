// Every entry point that allocates, and the internal routine where it changes
// the result with std::string::replace, made to fail at each of its
// allocations: the caller gets std::bad_alloc, nothing leaks or is released
// twice, the caller's text is unchanged and the next call succeeds. And a
// call of the routine that replaces nothing allocates no more than a copy of
// the text.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "expect_default_values.h"
#include "failing_allocator.h"
#include "gtest/gtest.h"
#include "replace_all_occurrences.h"
#include "substitution_checks.h"
#include "substitution_entries.h"
#include "version/version.h"

namespace {

using failing_allocator::allocationsMadeBy;
using failing_allocator::expectCleanFailure;
using failing_allocator::liveAllocations;
using failing_allocator::runFailingAt;
using version::CVersionInformation;

// A text for the substitution, a deep copy of it to compare it with after
// each call, and the result expected.
struct SampleText {
  SampleText(std::string given, std::string replaced)
      : text(std::move(given)),
        original(deepCopy(text)),
        expected(std::move(replaced)) {}
  std::string text;
  std::string original;
  std::string expected;
};

// Texts too long for any inline string buffer.
const SampleText kLongText(
    "Thank you for choosing APP_NAME; APP_NAME keeps your work safe.",
    "Thank you for choosing Nerovane; Nerovane keeps your work safe.");
const SampleText kLongTextWithoutPlaceholder(
    "A sentence that is far too long for any inline string buffer.",
    "A sentence that is far too long for any inline string buffer.");
// A text of many kilobytes.
const SampleText kVeryLongText(std::string(40000, '.') + "APP_NAME",
                               std::string(40000, '.') + "Nerovane");
const SampleText kShortText("APP_NAME!", "Nerovane!");
const SampleText kEmptyText("", "");

struct EntryPointCase {
  const char* name;
  std::function<void()> call;
};

void PrintTo(const EntryPointCase& entryPoint, std::ostream* out) {
  *out << entryPoint.name;
}

const CVersionInformation& sourceRecord() {
  static const CVersionInformation source;
  return source;
}

CVersionInformation& targetRecord() {
  static CVersionInformation target;
  return target;
}

class AllocationFailure : public testing::TestWithParam<EntryPointCase> {
 protected:
  // The shared record's first build is covered by the load tests, each in a
  // fresh load; here it and the fixtures' records are built before any
  // failure is injected.
  static void SetUpTestSuite() {
    version::getVersionInformation();
    sourceRecord();
    targetRecord();
  }
};

TEST_P(AllocationFailure, EachFailingAllocationLeavesNothingBehind) {
  const std::function<void()>& call = GetParam().call;
  const long allocations = allocationsMadeBy(call);
  if (allocations == 0) {
    GTEST_SKIP() << GetParam().name
                 << " allocates nothing in this configuration (its strings "
                    "fit the inline buffer, or its copies share their "
                    "source's buffer): there is no failure to inject";
  }
  for (long n = 1; n <= allocations; ++n) {
    const long liveBefore = liveAllocations();
    expectCleanFailure(runFailingAt(n, call), n);
    EXPECT_EQ(liveAllocations(), liveBefore) << "allocation " << n;
    const auto retry = runFailingAt(0, call);
    EXPECT_FALSE(retry.threwBadAlloc) << "the call after failure " << n;
  }
}

// Checks what `substitute` makes of the sample's text, and that the text is
// unchanged, also when the call fails. Allocates nothing itself, so that only
// the library's allocations count.
template <typename Substitute>
void expectSubstituted(const SampleText& sample, Substitute substitute) {
  try {
    EXPECT_EQ(substitute(sample.text), sample.expected);
  } catch (...) {
    EXPECT_EQ(sample.text, sample.original)
        << "a failed call changed the caller's text";
    throw;
  }
  EXPECT_EQ(sample.text, sample.original) << "the call changed the text";
}

void expectReplaced(const SampleText& sample) {
  expectSubstituted(sample, version::replaceAppNamePlaceholderWithActualName);
}

std::string caseName(const testing::TestParamInfo<EntryPointCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    EntryPoints, AllocationFailure,
    testing::Values(
        EntryPointCase{"DefaultConstructor",
                       [] { expectDefaultValues(CVersionInformation()); }},
        EntryPointCase{"CopyConstructor",
                       [] {
                         // The copy is what is tested.
                         // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
                         const CVersionInformation copy(sourceRecord());
                         expectDefaultValues(copy);
                       }},
        EntryPointCase{"Assignment",
                       [] {
                         // A failure part-way leaves a valid, readable record.
                         CVersionInformation& target = targetRecord();
                         try {
                           target = sourceRecord();
                         } catch (...) {
                           expectDefaultValues(target);
                           throw;
                         }
                         expectDefaultValues(target);
                       }},
        EntryPointCase{"GetAppName",
                       [] { EXPECT_EQ(version::getAppName(), "Nerovane"); }},
        EntryPointCase{"GetDLLVersion",
                       [] { EXPECT_EQ(version::getDLLVersion(), "70"); }},
        EntryPointCase{"ReplaceInLongText", [] { expectReplaced(kLongText); }},
        EntryPointCase{"ReplaceInVeryLongText",
                       [] { expectReplaced(kVeryLongText); }},
        EntryPointCase{"ReplaceWithoutPlaceholder",
                       [] { expectReplaced(kLongTextWithoutPlaceholder); }},
        EntryPointCase{"ReplaceInShortText",
                       [] { expectReplaced(kShortText); }},
        EntryPointCase{"ReplaceInEmptyText",
                       [] { expectReplaced(kEmptyText); }}),
    caseName);

// The internal routine with replacements of other lengths than the text
// searched for, where the result is changed by std::string::replace.
const std::string kPlaceholder = "APP_NAME";
const std::string kLongerName = "Nerovane Studio";
const SampleText kLongTextForLongerName(
    "Thank you for choosing APP_NAME; APP_NAME keeps your work safe.",
    "Thank you for choosing Nerovane Studio; Nerovane Studio keeps your work "
    "safe.");
const SampleText kVeryLongTextForLongerName(
    std::string(40000, '.') + "APP_NAME" + std::string(100, '.') + "APP_NAME",
    std::string(40000, '.') + "Nerovane Studio" + std::string(100, '.') +
        "Nerovane Studio");

void expectReplacedInternally(const SampleText& sample,
                              const std::string& replacement) {
  expectSubstituted(sample, [&](const std::string& text) {
    return version::internal::replaceAllOccurrences(text, kPlaceholder,
                                                    replacement);
  });
}

INSTANTIATE_TEST_SUITE_P(
    InternalRoutine, AllocationFailure,
    testing::Values(EntryPointCase{"LongerReplacement",
                                   [] {
                                     expectReplacedInternally(
                                         kLongTextForLongerName, kLongerName);
                                   }},
                    EntryPointCase{"LongerReplacementInVeryLongText",
                                   [] {
                                     expectReplacedInternally(
                                         kVeryLongTextForLongerName,
                                         kLongerName);
                                   }}),
    caseName);

// Once built, the shared record is only read: a call builds nothing, so it
// has no allocation that could fail. Its first build, the one that can fail,
// is covered by the load tests, each in a fresh load.
TEST(SharedRecord, ReadingItAfterTheFirstBuildAllocatesNothing) {
  version::getVersionInformation();
  EXPECT_EQ(allocationsMadeBy(
                [] { expectDefaultValues(version::getVersionInformation()); }),
            0);
}

// Keeps the test above from passing, or skipping, vacuously: the replacement
// operator new must see the library's own allocations. Nothing but the
// library allocates in the call counted here, and a long text with
// placeholders needs storage for its result in every string implementation.
TEST(AllocationFailureHarness, SeesTheLibraryAllocate) {
  version::getVersionInformation();
  const long allocations = allocationsMadeBy(
      [] { version::replaceAppNamePlaceholderWithActualName(kLongText.text); });
  EXPECT_GE(allocations, 1) << "the library's allocations bypass the harness";
}

// A call that replaces nothing returns a copy of the text, made as a copy of
// a string is made: with as many allocations, and where a copy shares its
// source's buffer (the old, copy-on-write string ABI) sharing the caller's,
// so that nothing is allocated at all.
TEST(NothingToReplace, TheResultIsAPlainCopyOfTheText) {
  const std::vector<std::string> texts = {
      "", "APP NAME", "Thank you for choosing APP_NAM, app_name or APP NAME.",
      std::string(5000, 'A') + "APP_NAMe" + std::string(100, 'E')};
  for (const Entry& entry : kEntries) {
    if (entry.placeholderOnly) continue;
    for (const std::string replacement :
         {"Nv", "Nerovane", "Nerovane Studio"}) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(std::string(entry.name) + ", " + escaped(replacement) +
                     ", a text of " + std::to_string(text.size()) + " bytes");
        std::string copy;
        const long copyAllocations = allocationsMadeBy([&] { copy = text; });
        std::string result;
        const long allocations = allocationsMadeBy(
            [&] { result = entry.routine(text, kPlaceholder, replacement); });
        EXPECT_EQ(result, text);
        EXPECT_EQ(allocations, copyAllocations);
        // Through const references: a non-const data() unshares the buffer.
        if (std::as_const(copy).data() == text.data()) {
          EXPECT_EQ(static_cast<const void*>(std::as_const(result).data()),
                    static_cast<const void*>(text.data()))
              << "the result has a buffer of its own";
        }
      }
    }
  }
}

}  // namespace
