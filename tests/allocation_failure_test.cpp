// Every entry point that allocates, made to fail at each of its allocations:
// the caller gets std::bad_alloc, nothing leaks or is released twice, the
// caller's text is unchanged and the next call succeeds.
#include <functional>
#include <string>

#include "expect_default_values.h"
#include "failing_allocator.h"
#include "gtest/gtest.h"
#include "version/version.h"

namespace {

using failing_allocator::allocationsMadeBy;
using failing_allocator::expectCleanFailure;
using failing_allocator::liveAllocations;
using failing_allocator::runFailingAt;
using version::CVersionInformation;

// Texts long enough that every copy of them allocates.
const std::string kLongText =
    "Thank you for choosing APP_NAME; APP_NAME keeps your work safe.";
const std::string kLongResult =
    "Thank you for choosing Nerovane; Nerovane keeps your work safe.";
const std::string kLongTextWithoutPlaceholder =
    "A sentence that is far too long for any inline string buffer.";
// Longer than the block in which the substitution copies long texts.
const std::string kVeryLongText = std::string(40000, '.') + "APP_NAME";
const std::string kVeryLongResult = std::string(40000, '.') + "Nerovane";
const std::string kShortText = "APP_NAME!";
const std::string kShortResult = "Nerovane!";
const std::string kEmptyText;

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
  for (long n = 1; n <= allocations; ++n) {
    const long liveBefore = liveAllocations();
    expectCleanFailure(runFailingAt(n, call), n);
    EXPECT_EQ(liveAllocations(), liveBefore) << "allocation " << n;
    const auto retry = runFailingAt(0, call);
    EXPECT_FALSE(retry.threwBadAlloc) << "the call after failure " << n;
  }
}

void expectReplaced(const std::string& text, const std::string& expected) {
  const std::string before = text;
  try {
    EXPECT_EQ(version::replaceAppNamePlaceholderWithActualName(text), expected);
  } catch (...) {
    EXPECT_EQ(text, before) << "a failed call changed the caller's text";
    throw;
  }
  EXPECT_EQ(text, before);
}

INSTANTIATE_TEST_SUITE_P(
    EntryPoints, AllocationFailure,
    testing::Values(
        EntryPointCase{"DefaultConstructor",
                       [] { expectDefaultValues(CVersionInformation()); }},
        EntryPointCase{"CopyConstructor",
                       [] {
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
        EntryPointCase{
            "GetVersionInformation",
            [] { expectDefaultValues(version::getVersionInformation()); }},
        EntryPointCase{"GetAppName",
                       [] { EXPECT_EQ(version::getAppName(), "Nerovane"); }},
        EntryPointCase{"GetDLLVersion",
                       [] { EXPECT_EQ(version::getDLLVersion(), "70"); }},
        EntryPointCase{"ReplaceInLongText",
                       [] { expectReplaced(kLongText, kLongResult); }},
        EntryPointCase{"ReplaceInVeryLongText",
                       [] { expectReplaced(kVeryLongText, kVeryLongResult); }},
        EntryPointCase{"ReplaceWithoutPlaceholder",
                       [] {
                         expectReplaced(kLongTextWithoutPlaceholder,
                                        kLongTextWithoutPlaceholder);
                       }},
        EntryPointCase{"ReplaceInShortText",
                       [] { expectReplaced(kShortText, kShortResult); }},
        EntryPointCase{"ReplaceInEmptyText",
                       [] { expectReplaced(kEmptyText, kEmptyText); }}),
    [](const testing::TestParamInfo<EntryPointCase>& info) {
      return std::string(info.param.name);
    });

// Keeps the test above from passing vacuously: a long text is copied into the
// result, and that copy needs storage in every string implementation.
TEST(AllocationFailureHarness, SeesTheSubstitutionAllocate) {
  version::getVersionInformation();
  EXPECT_GE(allocationsMadeBy([] { expectReplaced(kLongText, kLongResult); }),
            1);
}

}  // namespace
