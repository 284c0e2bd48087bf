// The test window's boxes, its Decode button and its closing.
#include "decoder/windows/test_frm.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace spindrel {

namespace {

// The parent given to the constructor owns the box and deletes it with the window, so the returned
// pointer needs no cleanup.
QLineEdit* MakeBox(QWidget* parent, const char* name, const std::string& text, int top) {
  auto* box = new QLineEdit(QString::fromStdString(text), parent);
  box->setObjectName(name);
  box->setGeometry(12, top, 296, 24);
  return box;
}

}  // namespace

// The boxes are declared before host_ and so are initialised first. Their initialisers must read
// the host parameter, because the host_ reference is not bound yet at that point.
TestFrm::TestFrm(TestFrmHost& host)
    : QWidget(nullptr, Qt::Window),
      FileNameTxt(MakeBox(this, "FileNameTxt", host.Values().InstrumentFile, 12)),
      TargetFolderTxt(MakeBox(this, "TargetFolderTxt", host.Values().TargetFolder, 48)),
      PasswordTxt(MakeBox(this, "PasswordTxt", host.Values().Password, 84)),
      DecodeBtn(new QPushButton("Decode", this)),
      host_(host) {
  setObjectName("TestFrm");
  setWindowTitle("TestFrm");
  setFixedSize(320, 164);
  DecodeBtn->setObjectName("DecodeBtn");
  DecodeBtn->setGeometry(208, 124, 100, 28);
  connect(DecodeBtn, &QPushButton::clicked, this, [this] { DecodeBtn_Click(); });
}

void TestFrm::DecodeBtn_Click() {
  // A reference, so the three texts are written into the values the host handed out and not into a
  // local copy.
  CommandLineValues& values = host_.Values();
  values.InstrumentFile = FileNameTxt->text().toStdString();
  values.TargetFolder = TargetFolderTxt->text().toStdString();
  values.Password = PasswordTxt->text().toStdString();
  host_.GenerateWaveFiles();
}

void TestFrm::closeEvent(QCloseEvent* event) {
  // The host is told while the window still exists; once the event is accepted, WA_DeleteOnClose,
  // set in OpenTestFrm, has Qt delete it.
  host_.TerminateClient();
  event->accept();
}

}  // namespace spindrel
