#include "vcl/ImageControls.h"

#include <gtest/gtest.h>

#include "BmpTesting.h"
#include "ControlTesting.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

class ImageControls : public ::testing::Test, public ctltest::ControlFixture {};

// The picture is stored as the class library stores it and written back byte for byte; with
// AutoSize the image takes its size, and every change reaches the window.
TEST_F(ImageControls, AnImageShowsItsStoredPicture) {
  std::vector<std::vector<std::uint32_t>> Rows(3, std::vector<std::uint32_t>(5, 0xFF0000));
  std::string File = bmptest::MakeBmp(24, {}, Rows);
  std::string Sized;
  bmptest::Put32(Sized, static_cast<std::uint32_t>(File.size()));
  auto* Image = new TImage(Form.get());
  Image->SetName("Img");
  Image->SetParent(Form.get());
  Image->SetAutoSize(true);
  Form->Show();
  int Before = HeadlessPeer(*Image)->InvalidateCount();
  Image->Picture()->SetData("\x07TBitmap" + Sized + File);
  EXPECT_EQ(Image->Width(), 5);
  EXPECT_EQ(Image->Height(), 3);
  EXPECT_GT(HeadlessPeer(*Image)->InvalidateCount(), Before);
  EXPECT_EQ(HeadlessPeer(*Image)->Params().WindowClass, "IMAGE");
  Image->SetStretch(true);
  const std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("    AutoSize = True\n    Picture.Data = {\n      0754426974"),
            std::string::npos)
      << Text;
  auto Again = ReadComponentText(Text);
  auto* Read = dynamic_cast<TImage*>(Again->FindComponent("Img"));
  ASSERT_NE(Read, nullptr);
  EXPECT_TRUE(Read->Stretch());
  EXPECT_EQ(Read->Picture()->Data(), Image->Picture()->Data());
  EXPECT_EQ(WriteComponentText(*Again), Text);
}

TEST_F(ImageControls, ABevelIsStreamedWithItsDefaults) {
  auto Root = ReadComponentText(
      "object F: TForm\n"
      "  object B: TBevel\n"
      "    Shape = bsTopLine\n"
      "    Style = bsRaised\n"
      "  end\n"
      "end\n");
  auto* Bevel = dynamic_cast<TBevel*>(Root->FindComponent("B"));
  ASSERT_NE(Bevel, nullptr);
  EXPECT_EQ(Bevel->Shape(), bsTopLine);
  EXPECT_EQ(Bevel->Width(), 50);
  const std::string Text = WriteComponentText(*Root);
  EXPECT_NE(Text.find("    Height = 50\n    Shape = bsTopLine\n    Style = bsRaised\n  end\n"),
            std::string::npos)
      << Text;
}

}  // namespace
