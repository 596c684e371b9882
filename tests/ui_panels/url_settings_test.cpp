/*
 * Tests reading and changing single settings in ini lines, and loading the two page addresses that
 * rest on them. Loading takes each address from the file or builds a default from the web
 * settings, and writes both back. An address without a scheme is then looked up as a page in the
 * data folder. The tests that check written files each use their own temporary folder.
 */
#include "ui/panels/url_settings.h"

#include "platform/data_folder.h"
#include "platform/temp_folder.h"
#include "ui/panels/ini_file.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

TEST(IniFileTest, NamesIgnoreCaseAndBlanks) {
  const IniFile ini({"; settings", "[Other]", "StartURL=wrong", "[ urlini ]", " starturl = a b ",
                     "StartURL=second"});
  // Blanks around the section, key and value are dropped, but the one inside "a b" stays. The
  // first of two equal keys wins, and the key of the same name in another section is ignored.
  EXPECT_EQ(ini.Read("URLini", "STARTURL"), "a b");
  EXPECT_EQ(ini.Read("URLini", "CHANGEPASSURL"), std::nullopt);
  EXPECT_EQ(ini.ReadString("Missing", "x", "fallback"), "fallback");
}

TEST(IniFileTest, WritingChangesOnlyTheKeysLine) {
  IniFile ini({"[URLini]", "; keep me", "starturl=old", "", "[Other]", "k=v"});
  ini.WriteString("URLini", "StartURL", "new");
  ini.WriteString("URLini", "changePassURL", "pw");
  ini.WriteString("Third", "x", "1");
  // A replaced line takes the caller's spelling of the key. A new key goes before the blank line
  // that ends its section, and a new section goes at the end.
  EXPECT_EQ(ini.lines(),
            (std::vector<std::string>{"[URLini]", "; keep me", "StartURL=new", "changePassURL=pw",
                                      "", "[Other]", "k=v", "[Third]", "x=1"}));
}

TEST(UrlSettingsTest, FirstRunWritesTheDefaults) {
  testing::TempFolder temp;
  const DataFolder folder(temp.path());
  const WebSettings web;
  const UrlSettings urls = LoadUrlSettings(folder, web);
  EXPECT_EQ(urls.start_url, "http://www.example.com/sign_up.asp");
  EXPECT_EQ(urls.change_pass_url, "http://www.example.com/changepass.asp");
  EXPECT_EQ(temp.ReadFile("URLini.ini"),
            "[URLini]\r\nStartURL=http://www.example.com/sign_up.asp\r\n"
            "changePassURL=http://www.example.com/changepass.asp\r\n");
}

TEST(UrlSettingsTest, ValuesReadAreKeptAndWrittenBack) {
  testing::TempFolder temp;
  temp.Write("urlini.INI", "[URLINI]\r\nSTARTURL=https://sign.example.net/x?a=1&b=2\r\n; note\r\n");
  const DataFolder folder(temp.path());
  const UrlSettings urls = LoadUrlSettings(folder, WebSettings{"host.example", "site"});
  // The value contains equals signs itself, so the line is split at the first one only.
  EXPECT_EQ(urls.start_url, "https://sign.example.net/x?a=1&b=2");
  EXPECT_EQ(urls.change_pass_url, "http://host.example/changepass.asp");
  // The file keeps its own name, section spelling and note; the missing key is added after the
  // note.
  EXPECT_EQ(temp.ReadFile("urlini.INI"),
            "[URLINI]\r\nStartURL=https://sign.example.net/x?a=1&b=2\r\n; note\r\n"
            "changePassURL=http://host.example/changepass.asp\r\n");
}

TEST(UrlSettingsTest, AnAddressWithoutSchemeIsAPageOfTheDataFolder) {
  testing::TempFolder temp;
  temp.Write("URLini.ini",
             "[URLini]\r\nStartURL=web\\New-Account.html\r\nchangePassURL=web\\gone.html\r\n");
  temp.Write("web/new-account.html", "<p>page</p>");
  const DataFolder folder(temp.path());
  const UrlSettings urls = LoadUrlSettings(folder, WebSettings{});
  EXPECT_EQ(urls.start_url, temp.Sub("web/new-account.html"));  // found without regard to case
  EXPECT_EQ(urls.change_pass_url, "web\\gone.html");            // no such page: handed on as it is
  // The file keeps the addresses as they were written; the path found is only returned to the
  // caller.
  EXPECT_EQ(temp.ReadFile("URLini.ini"),
            "[URLini]\r\nStartURL=web\\New-Account.html\r\nchangePassURL=web\\gone.html\r\n");
}

TEST(UrlSettingsTest, AnUnwritableFolderStillGivesTheValues) {
  const DataFolder folder("/nonexistent/folder");
  const UrlSettings urls = LoadUrlSettings(folder, WebSettings{});
  // Failing to read or write the file must not stop the defaults from being returned.
  EXPECT_EQ(urls.start_url, "http://www.example.com/sign_up.asp");
}

}  // namespace
}  // namespace vh
