/*
 * Checks by address and content that repeated calls hand out one shared record, and that copying
 * it or assigning to the copy leaves it alone.
 */
#include <string>

#include "expect_default_values.h"
#include "gtest/gtest.h"
#include "version/version.h"

namespace {

TEST(SharedRecord, IsOneObjectWithTheDefaultValues) {
  const version::CVersionInformation& first = version::getVersionInformation();
  const version::CVersionInformation& second = version::getVersionInformation();
  EXPECT_EQ(&first, &second);
  expectDefaultValues(first);
}

TEST(SharedRecord, FreeFunctionsReturnTheDefaultTexts) {
  EXPECT_EQ(version::getAppName(), "Nerovane");
  EXPECT_EQ(version::getDLLVersion(), "70");
}

TEST(SharedRecord, CopyOfTheSharedRecordIsIndependent) {
  const version::CVersionInformation& shared = version::getVersionInformation();
  version::CVersionInformation copy(shared);
  // Different field addresses show that the copy holds its own text; equal contents would not tell
  // it from a second reference.
  EXPECT_NE(&copy.getAppName(), &shared.getAppName());
  copy = version::CVersionInformation();
  EXPECT_EQ(&shared, &version::getVersionInformation());
  EXPECT_EQ(shared.getAppName(), "Nerovane");
}

}  // namespace
