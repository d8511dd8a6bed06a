// The code tables and their look-ups.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/code_tables.h"
#include "support/page_view.h"

namespace {

class CodeTables : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_F(CodeTables, NamesAndFlagsByCode) {
  struct Case {
    std::uint8_t Code;
    std::string_view Mailer, MailerFlagText, System, SystemFlagText;
  };
  const Case cases[] = {
      {0, "", ",XZ", "", ",UZZ"},  // other, with no name typed
      {1, "FrontDoor", ",XA", "CNet-Amiga", ",UCN"},
      {3, "Opus", ",XC", "Darkstar", ",UDS"},
      {13, "D'Bridge", ",XX", "Major", ",UMJ"},
      {14, "", "", "Maximus", ",UMX"},
      {17, "", "", "Opus", ",UOP"},
      {18, "", "", "ITCBBS-Osiris", ",UOS"},
      {39, "", "", "Tabby (Mac)", ",UTY"},
      {45, "", "", "WWIV", ",UWW"},
      {46, "", "", "", ""},
      {255, "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MailerDisplayName(c.Code), c.Mailer) << int(c.Code);
    EXPECT_EQ(MailerFlag(c.Code), c.MailerFlagText) << int(c.Code);
    EXPECT_EQ(SystemDisplayName(c.Code), c.System) << int(c.Code);
    EXPECT_EQ(SystemFlag(c.Code), c.SystemFlagText) << int(c.Code);
  }
  Application.OtherMailer.Assign("My Mailer");
  Application.OtherSystem.Assign("Home Brew");
  EXPECT_EQ(MailerDisplayName(0), "My Mailer");
  EXPECT_EQ(SystemDisplayName(0), "Home Brew");
}

TEST_F(CodeTables, CapabilitiesByNumberNotByRow) {
  EXPECT_EQ(ModemCapabilityTable[7].Label, "CCITT v42bis");
  EXPECT_EQ(ModemCapabilityTable[7].Number, 8);
  EXPECT_EQ(ModemCapabilityTable[8].Number, 7);
  EXPECT_EQ(CapabilityFlag(7), ",V42");
  EXPECT_EQ(CapabilityFlag(8), ",V42b");
  EXPECT_EQ(CapabilityFlag(0), ",V21");
  EXPECT_EQ(CapabilityFlag(19), ",V32T");
  EXPECT_EQ(CapabilityFlag(20), "");
  EXPECT_EQ(ModemCapabilityTable[0].Label, "CCITT v21    - 300 bps full duplex");
  EXPECT_EQ(ModemCapabilityTable[4].Label, "CCITT v32bis - 14400 bps full duplex");
  std::uint32_t every = 0;
  for (const ModemCapability& capability : ModemCapabilityTable) every |= 1u << capability.Number;
  EXPECT_EQ(every, 0xFFFFFu) << "each number 0 to 19 once";
}

TEST_F(CodeTables, BaudRatesAndIntToStr) {
  EXPECT_EQ(BaudRateOfRow(1), 300);
  EXPECT_EQ(BaudRateOfRow(10), 33600);
  EXPECT_EQ(BaudTable[0].Text, "  300");
  for (const BaudRate& rate : BaudTable) {
    EXPECT_EQ(rate.Text.size(), 5u);
    EXPECT_EQ(std::stoi(std::string(rate.Text)), rate.Rate);
  }
  Application.MaxBaud = 33600;
  EXPECT_EQ(IntToStr(Application.MaxBaud), "33600") << "no sign trouble above 32767";
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(9600), "9600");
  EXPECT_EQ(IntToStr(-12), "-12");
}

}  // namespace
