#include "apps/zelkora-run/CommandLine.h"

#include <gtest/gtest.h>

namespace zel::run {
namespace {

TEST(CommandLine, OptionsComeInAnyOrderAndTheDatabaseDefaultsToAFileBesideTheForm) {
  TRunOptions O = ParseCommandLine({"--headless", "forms/orders.dfm", "--script", "-"});
  EXPECT_EQ(O.FormFile, "forms/orders.dfm");
  EXPECT_EQ(O.Database, "sqlite:forms/orders.db");
  EXPECT_EQ(O.ScriptFile, "-");
  EXPECT_TRUE(O.Headless);
  EXPECT_TRUE(O.ScreenshotFile.empty());

  O = ParseCommandLine({"--db=sqlite::memory:", "--screenshot", "a.png", "orders.dfm"});
  EXPECT_EQ(O.Database, "sqlite::memory:");
  EXPECT_EQ(O.ScreenshotFile, "a.png");
  EXPECT_FALSE(O.Headless);
  EXPECT_TRUE(O.ScriptFile.empty());

  EXPECT_TRUE(ParseCommandLine({"--help"}).Help);
  EXPECT_EQ(O.MaxFileSize, 256u << 20);
  for (const auto& [Text, Bytes] : std::initializer_list<std::pair<const char*, std::uintmax_t>>{
           {"4096", 4096}, {"64K", 64 << 10}, {"1mb", 1 << 20}, {"2G", std::uintmax_t{2} << 30}})
    EXPECT_EQ(ParseCommandLine({"a.dfm", "--max-file-size", Text}).MaxFileSize, Bytes) << Text;
  EXPECT_EQ(DefaultDatabase("orders"), "sqlite:orders.db");
}

TEST(CommandLine, WhatItCannotFollowIsSaid) {
  const std::pair<std::vector<std::string>, const char*> Cases[] = {
      {{}, "no form file given"},
      {{"--headless"}, "no form file given"},
      {{"a.dfm", "b.dfm"}, "one form at a time"},
      {{"a.dfm", "--db"}, "--db needs a value"},
      {{"a.dfm", "--script="}, "--script needs a value"},
      {{"a.dfm", "--db", "x", "--db", "y"}, "--db is given twice"},
      {{"a.dfm", "--fast"}, "unknown option --fast"},
      {{"a.dfm", "--max-file-size", "big"}, "--max-file-size takes a size"},
      {{"a.dfm", "--max-file-size=12X"}, "--max-file-size takes a size"},
      {{"a.dfm", "--max-file-size", "-1"}, "--max-file-size takes a size"},
      {{"a.dfm", "--max-file-size", "99999999999999999999G"}, "--max-file-size takes a size"},
  };
  for (const auto& [Args, Message] : Cases) {
    try {
      ParseCommandLine(Args);
      ADD_FAILURE() << Message;
    } catch (const ECommandLineError& E) {
      EXPECT_NE(E.Message().find(Message), std::string::npos) << E.Message();
    }
  }
}

}  // namespace
}  // namespace zel::run
