// The registry back end over the system's registry. The tests write their own keys under
// HKEY_CURRENT_USER\Software\OrbanelTests (the back end itself only reads) and remove them.

#include "Registry.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

constexpr const char* kTestKey = "Software\\OrbanelTests\\Registry";

// Gives a test an open, writable key and takes the whole test branch away afterwards. Values are
// written through the plain Windows API, so the class under test is checked against data it did
// not produce.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opens the key if an earlier run left it behind. A fatal failure here keeps the test body
        // from running.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        // Deletes one level above kTestKey, with all that lies under it, so the parent key does
        // not stay behind.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrbanelTests");
    }
    void Set(const char* name, DWORD type, const void* data, DWORD size) {
        // A fatal assertion in a helper leaves the helper, not the test that called it.
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }
    void SetText(const char* name, const std::string& text, DWORD type = REG_SZ) {
        // The size counts the ending zero, as the registry expects for text: "3.1" is stored as 4
        // bytes, the size checked below.
        Set(name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }

    HKEY key_ = nullptr;
};

}  // namespace

TEST_F(RegistryTest, ValuesOfEachKindReadBackWithTheirTypesAndSizes) {
    SetText("Version", "3.1");
    SetText("Path", "%SystemRoot%\\x", REG_EXPAND_SZ);
    // As a signed 32-bit number this is -2, which is what ReadInteger must return.
    const DWORD number = 0xFFFFFFFE;
    Set("Number", REG_DWORD, &number, sizeof number);
    const uint8_t bytes[] = {1, 0, 0xFF};
    Set("Bytes", REG_BINARY, bytes, sizeof bytes);
    // The literal adds a zero of its own, so five bytes are stored: a, 0, b, 0, 0. A REG_MULTI_SZ
    // list ends with such a double zero.
    const char multi[] = "a\0b\0";
    Set("Multi", REG_MULTI_SZ, multi, sizeof multi);

    // Leading, doubled and trailing backslashes must lead to the same key as kTestKey.
    const auto key =
        TRegistryKey::Open(TRegRoot::CurrentUser, "\\Software\\\\OrbanelTests\\Registry\\");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->GetDataType("Version"), TRegDataType::String);
    EXPECT_EQ(key->GetDataType("Path"), TRegDataType::ExpandString);
    EXPECT_EQ(key->GetDataType("Number"), TRegDataType::Integer);
    EXPECT_EQ(key->GetDataType("Bytes"), TRegDataType::Binary);
    // A kind without a type of its own answers Unknown, just as a missing value does. ValueExists
    // tells presence apart.
    EXPECT_EQ(key->GetDataType("Multi"), TRegDataType::Unknown);
    EXPECT_EQ(key->GetDataType("Missing"), TRegDataType::Unknown);
    EXPECT_EQ(key->GetDataSize("Version"), 4);
    EXPECT_EQ(key->GetDataSize("Bytes"), 3);
    EXPECT_EQ(key->GetDataSize("Missing"), -1);
    EXPECT_EQ(key->ReadString("Version"), "3.1");
    // The variable comes back unexpanded.
    EXPECT_EQ(key->ReadString("Path"), "%SystemRoot%\\x");
    EXPECT_EQ(key->ReadInteger("Number"), -2);
    EXPECT_EQ(key->ReadBinary("Bytes"), std::vector<uint8_t>(bytes, bytes + 3));
    EXPECT_TRUE(key->ValueExists("Bytes"));
    EXPECT_FALSE(key->ValueExists("Missing"));
    // Reading a missing value gives an empty or zero result and does not raise, unlike reading a
    // value of another type.
    EXPECT_EQ(key->ReadString("Missing"), "");
    EXPECT_EQ(key->ReadInteger("Missing"), 0);
    EXPECT_TRUE(key->ReadBinary("Missing").empty());
}

TEST_F(RegistryTest, ReadingAnotherTypeRaisesWithTheValuesName) {
    const DWORD number = 7;
    Set("RootDir", REG_DWORD, &number, sizeof number);
    SetText("Text", "7");
    const auto key = TRegistryKey::Open(TRegRoot::CurrentUser, kTestKey);
    ASSERT_TRUE(key);
    try {
        key->ReadString("RootDir");
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'RootDir'");
    }
    // The text "7" is not converted to a number; the stored type decides.
    EXPECT_THROW(key->ReadInteger("Text"), ERegistryException);
    EXPECT_THROW(key->ReadBinary("Text"), ERegistryException);
}

TEST_F(RegistryTest, MissingKeysOpenToNothingAndAreNotCreated) {
    EXPECT_FALSE(TRegistryKey::Open(TRegRoot::CurrentUser, "Software\\OrbanelTests\\Absent"));
    // Asks Windows directly, to show that the failed Open above did not create the key.
    HKEY probe = nullptr;
    EXPECT_NE(
        RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\OrbanelTests\\Absent", 0, KEY_READ, &probe),
        ERROR_SUCCESS);
    EXPECT_FALSE(TRegistryKey::Open(TRegRoot::LocalMachine, "Software\\OrbanelTests\\Absent"));
}

TEST(Registry, MachineKeysOfBothViewsAreFound) {
    // Present in every installation, in the shared part of the machine's keys.
    EXPECT_TRUE(TRegistryKey::Open(TRegRoot::LocalMachine,
                                   "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"));
    // On 64-bit Windows this branch is kept apart for 32-bit programs, unlike the HARDWARE key
    // above.
    EXPECT_TRUE(TRegistryKey::Open(TRegRoot::LocalMachine,
                                   "Software\\Microsoft\\Windows NT\\CurrentVersion"));
}
