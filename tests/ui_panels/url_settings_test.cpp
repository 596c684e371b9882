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

// The data folder and the user's configuration folder, both temporary.
struct Folders {
  testing::TempFolder data;
  testing::TempFolder config;
  std::string config_dir = config.Sub("varnholt");
  UrlSettings Load(const WebSettings& web = WebSettings{}) const {
    return LoadUrlSettings(DataFolder(data.path()), web, config_dir);
  }
};

TEST(UrlSettingsTest, FirstRunWritesTheDefaultsIntoTheUsersFolder) {
  Folders f;
  const UrlSettings urls = f.Load();
  EXPECT_EQ(urls.start_url, "http://www.example.com/sign_up.asp");
  EXPECT_EQ(urls.change_pass_url, "http://www.example.com/changepass.asp");
  EXPECT_EQ(f.config.ReadFile("varnholt/URLini.ini"),
            "[URLini]\r\nStartURL=http://www.example.com/sign_up.asp\r\n"
            "changePassURL=http://www.example.com/changepass.asp\r\n");
  EXPECT_FALSE(DataFolder(f.data.path()).Exists("URLini.ini"));
}

TEST(UrlSettingsTest, TheInstalledCopyIsReadFirstAndTheUsersCopyFillsIn) {
  Folders f;
  const std::string installed =
      "[URLINI]\r\nSTARTURL=https://sign.example.net/x?a=1&b=2\r\n; note\r\n";
  f.data.Write("urlini.INI", installed);
  UrlSettings urls = f.Load(WebSettings{"host.example", "site"});
  EXPECT_EQ(urls.start_url, "https://sign.example.net/x?a=1&b=2");
  EXPECT_EQ(urls.change_pass_url, "http://host.example/changepass.asp");
  // The user's copy starts from the installed one's lines; the installed one is untouched.
  EXPECT_EQ(f.config.ReadFile("varnholt/URLini.ini"),
            "[URLINI]\r\nStartURL=https://sign.example.net/x?a=1&b=2\r\n; note\r\n"
            "changePassURL=http://host.example/changepass.asp\r\n");
  EXPECT_EQ(f.data.ReadFile("urlini.INI"), installed);

  // The user changes a key: it wins over the installed copy, the other key still comes
  // from there.
  f.config.Write("varnholt/URLini.ini", "[URLini]\r\nchangePassURL=http://own.example/pw\r\n");
  urls = f.Load(WebSettings{"host.example", "site"});
  EXPECT_EQ(urls.start_url, "https://sign.example.net/x?a=1&b=2");
  EXPECT_EQ(urls.change_pass_url, "http://own.example/pw");
  EXPECT_EQ(f.data.ReadFile("urlini.INI"), installed);

  // The data set names a new page later: it reaches the player with a copy from before.
  const std::string moved = "[URLini]\r\nStartURL=https://new.example.net/in\r\n";
  f.data.Write("urlini.INI", moved);
  urls = f.Load(WebSettings{"host.example", "site"});
  EXPECT_EQ(urls.start_url, "https://new.example.net/in");
  EXPECT_EQ(urls.change_pass_url, "http://own.example/pw");
  EXPECT_EQ(f.data.ReadFile("urlini.INI"), moved);
}

TEST(UrlSettingsTest, AnAddressWithoutSchemeIsAPageOfTheDataFolder) {
  Folders f;
  f.data.Write("URLini.ini",
               "[URLini]\r\nStartURL=web\\New-Account.html\r\nchangePassURL=web\\gone.html\r\n");
  f.data.Write("web/new-account.html", "<p>page</p>");
  const UrlSettings urls = f.Load();
  EXPECT_EQ(urls.start_url, f.data.Sub("web/new-account.html"));  // found without regard to case
  EXPECT_EQ(urls.change_pass_url, "web\\gone.html");  // no such page: handed on as it is
  EXPECT_EQ(f.config.ReadFile("varnholt/URLini.ini"),
            "[URLini]\r\nStartURL=web\\New-Account.html\r\nchangePassURL=web\\gone.html\r\n");
}

TEST(UrlSettingsTest, NoWritableUserFolderStillGivesTheValues) {
  for (const char* config : {"/nonexistent/folder", ""}) {
    testing::TempFolder data;
    const UrlSettings urls = LoadUrlSettings(DataFolder(data.path()), WebSettings{}, config);
    EXPECT_EQ(urls.start_url, "http://www.example.com/sign_up.asp");
    EXPECT_FALSE(DataFolder(data.path()).Exists("URLini.ini"));
  }
}

}  // namespace
}  // namespace vh
