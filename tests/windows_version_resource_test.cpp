// Reads the DLL's version resource back through version.dll, as Windows'
// file properties do, and compares it with what the version record returns.
#include <windows.h>

#include <string>
#include <vector>

#include "copyright.h"
#include "gtest/gtest.h"
#include "version/version.h"

namespace {

constexpr char kLibrary[] = "nerovane_version70.dll";

// The path of the DLL this program was linked with and has loaded.
std::string loadedLibraryPath() {
  const HMODULE module = GetModuleHandleA(kLibrary);
  // GetModuleHandleA adds no reference to the module, so there is nothing to release. The empty
  // path makes SetUp fail.
  if (module == nullptr) return "";
  std::vector<char> path(MAX_PATH);
  const DWORD length =
      GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
  // The length leaves out the terminating zero, so the string ends with the path. A failed call
  // gives length 0 and again an empty path.
  return std::string(path.data(), length);
}

std::string fileName(const std::string& path) {
  // Without a separator, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path
  // comes back.
  return path.substr(path.find_last_of("\\/") + 1);
}

// N of the header's release "70.N".
std::string releaseOfHeader() {
  const std::string release = NEROVANE_VERSION_RELEASE_STRING;
  // For "70.3" the dot is at 2 and substr(3) leaves "3".
  return release.substr(release.find('.') + 1);
}

// Reads the whole resource into data_ before each test, and the tests then look up single values
// with query. A failed ASSERT in SetUp keeps the test body from running on a missing resource.
class VersionResource : public testing::Test {
 protected:
  void SetUp() override {
    path_ = loadedLibraryPath();
    ASSERT_FALSE(path_.empty()) << kLibrary << " is not loaded";
    // The size call needs a place to write a handle, which it sets to zero; GetFileVersionInfoA
    // ignores that parameter, hence the plain 0 below.
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path_.c_str(), &ignored);
    ASSERT_NE(size, 0u) << path_ << " has no version resource";
    data_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoA(path_.c_str(), 0, size, data_.data()));
  }

  // The value at `key`, or nullptr with its length 0 when there is none.
  const void* query(const std::string& key, UINT& length) {
    void* value = nullptr;
    length = 0;
    // On success value points into data_ and is no copy, so data_ must not be resized while a test
    // still uses the result.
    if (!VerQueryValueA(data_.data(), key.c_str(), &value, &length)) {
      return nullptr;
    }
    return value;
  }

  std::string path_;
  std::vector<char> data_;
  const version::CVersionInformation record_;
};

TEST_F(VersionResource, FixedPartHoldsTheRecordsVersionsAndMarksADLL) {
  UINT length = 0;
  // A single backslash is the root key, which selects the fixed part.
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(query("\\", length));
  ASSERT_NE(fixed, nullptr);
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);

  // FILEVERSION major,minor,release,DLL version; PRODUCTVERSION
  // major,minor,0,0.
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), record_.getMajorVersion());
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), record_.getMinorVersion());
  // Each DWORD packs two 16-bit numbers, the high word first: release 3 with DLL version 70 is
  // 0x00030046. As to_string writes plain decimal, a release with leading zeros would not match.
  EXPECT_EQ(std::to_string(HIWORD(fixed->dwFileVersionLS)), releaseOfHeader());
  EXPECT_EQ(std::to_string(LOWORD(fixed->dwFileVersionLS)),
            record_.getDLLVersionString());
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);

  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  EXPECT_EQ(fixed->dwFileSubtype, 0u);
  // The mask says which flag bits are valid, so bits outside it are ignored and those inside must
  // be clear.
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);
}

TEST_F(VersionResource, HasOneUSEnglishUnicodeStringBlock) {
  UINT length = 0;
  const auto* translations =
      static_cast<const WORD*>(query("\\VarFileInfo\\Translation", length));
  ASSERT_NE(translations, nullptr);
  // One pair of language and code page takes two WORDs, 4 bytes; a second pair would make it 8.
  ASSERT_EQ(length, 2 * sizeof(WORD));
  EXPECT_EQ(translations[0], 0x0409);  // U.S. English
  EXPECT_EQ(translations[1], 1200);    // Unicode, 0x04b0
}

TEST_F(VersionResource, StringsMatchTheRecord) {
  const std::string& major = record_.getMajorVersionString();
  const std::string& minor = record_.getMinorVersionString();
  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"ProductName", record_.getAppName()},
      {"ProductVersion", major + "." + minor},
      {"FileVersion", major + "." + minor + "." + releaseOfHeader() + "." +
                          record_.getDLLVersionString()},
      {"InternalName", "nerovane_version70"},
      // The holder line of LICENSE, as CMake wrote it for the resource.
      {"LegalCopyright", NEROVANE_VERSION_COPYRIGHT},
      {"OriginalFilename", fileName(path_)},
  };
  for (const auto& entry : cases) {
    UINT length = 0;
    // The block's name is the translation pair in hexadecimal: language 0409, then code page 04b0,
    // which is 1200.
    const auto* text = static_cast<const char*>(query(
        std::string("\\StringFileInfo\\040904b0\\") + entry.name, length));
    ASSERT_NE(text, nullptr) << entry.name << " is missing";
    // The length counts the terminating zero.
    EXPECT_EQ(std::string(text), entry.expected) << entry.name;
    // "Nerovane" has 8 characters, so its length must be 9. The comparison above stops at the
    // first zero, so this one catches extra bytes behind it.
    EXPECT_EQ(length, entry.expected.size() + 1) << entry.name;
  }
}

TEST_F(VersionResource, DescribesTheLibrary) {
  UINT length = 0;
  const auto* text = static_cast<const char*>(
      query("\\StringFileInfo\\040904b0\\FileDescription", length));
  ASSERT_NE(text, nullptr);
  // The name may stand anywhere in the description; the rest of the wording is free to change.
  EXPECT_NE(std::string(text).find(record_.getAppName()), std::string::npos)
      << text;
}

}  // namespace
