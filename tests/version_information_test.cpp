/*
 * Checks that a record carries its four texts inside its own storage, and that construction,
 * copying and assignment keep the default values. The tests pair expectDefaultValues, for the
 * contents, with expectOwnsItsTexts, which sends each text getter's reference through liesInside.
 * Addresses are compared because the records all hold equal values, so contents alone cannot show
 * whose field a getter returned.
 */
#include <memory>
#include <set>
#include <string>

#include "expect_default_values.h"
#include "gtest/gtest.h"
#include "version/version.h"

namespace {

using version::CVersionInformation;

// True when `field` lies inside the storage of `record`: the getter handed out
// the record's own field, not a copy or a shared string.
bool liesInside(const std::string& field, const CVersionInformation& record) {
  // As char pointers the addresses compare byte by byte over a half-open range: a field at offset
  // 0 counts, one at sizeof(record) does not. This places the string object, not its characters,
  // which may be on the heap.
  const auto* begin = reinterpret_cast<const char*>(&record);
  const auto* address = reinterpret_cast<const char*>(&field);
  return address >= begin && address < begin + sizeof(record);
}

void expectOwnsItsTexts(const CVersionInformation& record) {
  EXPECT_TRUE(liesInside(record.getAppName(), record));
  EXPECT_TRUE(liesInside(record.getMajorVersionString(), record));
  EXPECT_TRUE(liesInside(record.getMinorVersionString(), record));
  EXPECT_TRUE(liesInside(record.getDLLVersionString(), record));
}

TEST(VersionRecord, DefaultConstructionHoldsTheDefaultValues) {
  const CVersionInformation record;
  expectDefaultValues(record);
  expectOwnsItsTexts(record);
}

TEST(VersionRecord, EachTextGetterHandsOutItsOwnField) {
  const CVersionInformation record;
  // The two version texts are separate fields even though they are equal.
  const std::set<const std::string*> fields = {
      &record.getAppName(), &record.getMajorVersionString(),
      &record.getMinorVersionString(), &record.getDLLVersionString()};
  EXPECT_EQ(fields.size(), 4u);
}

TEST(VersionRecord, CopyOwnsItsTextsAndOutlivesTheSource) {
  auto source = std::make_unique<CVersionInformation>();
  const CVersionInformation copy(*source);
  expectDefaultValues(copy);
  expectOwnsItsTexts(copy);

  const std::string& appName = copy.getAppName();
  const std::string& dllVersion = copy.getDLLVersionString();
  EXPECT_NE(&appName, &source->getAppName());
  // The two references are bound to the copy's fields, so a copy that borrowed from the source
  // would be reading destroyed strings below.
  source.reset();

  EXPECT_EQ(appName, "Nerovane");
  EXPECT_EQ(dllVersion, "70");
  expectDefaultValues(copy);
}

TEST(VersionRecord, AssignmentReturnsTheLeftHandRecordAndChains) {
  CVersionInformation first;
  CVersionInformation second;
  const CVersionInformation third;

  // Assignment groups from the right: third goes into second, and the reference that returns goes
  // into first.
  CVersionInformation& chained = (first = second = third);
  EXPECT_EQ(&chained, &first);
  EXPECT_EQ(&(second = third), &second);
  expectDefaultValues(first);
  expectDefaultValues(second);
  expectOwnsItsTexts(first);
}

TEST(VersionRecord, SelfAssignmentKeepsTheValues) {
  CVersionInformation record;
  CVersionInformation& alias = record;
  // An assignment that cleared its target before reading the source would lose the texts here.
  EXPECT_EQ(&(record = alias), &record);
  expectDefaultValues(record);
}

TEST(VersionRecord, ReferenceFromAGetterSurvivesAnAssignment) {
  CVersionInformation target;
  const std::string& appName = target.getAppName();
  const std::string& majorVersion = target.getMajorVersionString();
  {
    const CVersionInformation source;
    target = source;
  }
  EXPECT_EQ(appName, "Nerovane");
  EXPECT_EQ(majorVersion, "9");
}

TEST(VersionRecord, RecordsLiveInTheCallersStorage) {
  auto onHeap = std::make_unique<CVersionInformation>();
  expectDefaultValues(*onHeap);
  expectOwnsItsTexts(*onHeap);

  struct Holder {
    int before = 1;
    CVersionInformation record;
    int after = 2;
  } holder;
  expectDefaultValues(holder.record);
  EXPECT_EQ(holder.before, 1);
  EXPECT_EQ(holder.after, 2);
}

}  // namespace
