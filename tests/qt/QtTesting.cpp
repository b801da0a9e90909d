#include "qt/QtTesting.h"

#include <QApplication>
#include <QTest>

namespace qttest {

namespace {

// Qt starts once for the whole run: the window system is made before the first test and
// dropped after the last (a test listing starts no Qt at all).
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vcl::SetWidgetSet(std::make_unique<vcl::TQtWidgetSet>());
    vcl::QtWidgetSet().SetAnswerMessages(true);
  }
  void TearDown() override { vcl::SetWidgetSet(nullptr); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QtFormTest::QtFormTest()
    : Form(std::make_unique<vcl::TForm>(nullptr)), FSaved(vcl::FormatSettings()) {
  vcl::FormatSettings() = {'.', ',', "$", 0, 0, '-', "yyyy-MM-dd"};
  Form->SetName("Form1");
  Form->SetBounds(40, 40, 360, 240);
  vcl::QtWidgetSet().SetListener([this](const std::string& Line) { Log.push_back(Line); });
  vcl::Application()->SetOnException([this](vcl::TObject*, const std::exception& E) {
    Log.push_back("error: " + vcl::ExceptionClassName(E) + ": " + E.what());
  });
}

QtFormTest::~QtFormTest() {
  Form.reset();
  vcl::WidgetSet().ProcessEvents();
  vcl::Application()->SetOnException({});
  vcl::QtWidgetSet().SetListener({});
  vcl::FormatSettings() = FSaved;
}

void QtFormTest::Show() {
  Form->Show();
  QWidget* Window = WidgetOf(*Form);
  ASSERT_NE(Window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
}

}  // namespace qttest
