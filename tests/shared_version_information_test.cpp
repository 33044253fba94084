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

TEST(SharedRecord, FreeFunctionsReturnTheSharedRecordsTexts) {
  const version::CVersionInformation& shared = version::getVersionInformation();
  EXPECT_EQ(version::getAppName(), "Nerovane");
  EXPECT_EQ(version::getDLLVersion(), "70");
  EXPECT_EQ(version::getAppName(), shared.getAppName());
  EXPECT_EQ(version::getDLLVersion(), shared.getDLLVersionString());
}

TEST(SharedRecord, ChangingAReturnedCopyChangesNothingInTheLibrary) {
  std::string appName = version::getAppName();
  std::string dllVersion = version::getDLLVersion();
  EXPECT_NE(appName.data(),
            version::getVersionInformation().getAppName().data());

  appName += " and more text that no longer fits any inline buffer";
  appName[0] = 'X';
  dllVersion.clear();
  { std::string discarded = version::getAppName(); }

  EXPECT_EQ(version::getAppName(), "Nerovane");
  EXPECT_EQ(version::getDLLVersion(), "70");
  EXPECT_EQ(version::getVersionInformation().getAppName(), "Nerovane");
  EXPECT_EQ(version::getVersionInformation().getDLLVersionString(), "70");
}

TEST(SharedRecord, CopyOfTheSharedRecordIsIndependent) {
  const version::CVersionInformation& shared = version::getVersionInformation();
  version::CVersionInformation copy(shared);
  EXPECT_NE(&copy.getAppName(), &shared.getAppName());
  copy = version::CVersionInformation();
  EXPECT_EQ(&shared, &version::getVersionInformation());
  EXPECT_EQ(shared.getAppName(), "Nerovane");
}

}  // namespace
