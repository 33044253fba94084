// The six values every version record holds.
#ifndef NEROVANE_VERSION_TESTS_EXPECT_DEFAULT_VALUES_H
#define NEROVANE_VERSION_TESTS_EXPECT_DEFAULT_VALUES_H

#include "gtest/gtest.h"
#include "version/version.h"

// Uses EXPECT_EQ, so one wrong value does not hide the others. The numeric getters are checked
// apart from the string ones, and the DLL version has only a string here.
inline void expectDefaultValues(const version::CVersionInformation& record) {
  EXPECT_EQ(record.getAppName(), "Nerovane");
  EXPECT_EQ(record.getMajorVersionString(), "9");
  EXPECT_EQ(record.getMinorVersionString(), "9");
  EXPECT_EQ(record.getDLLVersionString(), "70");
  EXPECT_EQ(record.getMajorVersion(), 9);
  EXPECT_EQ(record.getMinorVersion(), 9);
}

#endif  // NEROVANE_VERSION_TESTS_EXPECT_DEFAULT_VALUES_H
