/*
 * Converts a chosen picture into the 64 x 64 black-and-white 8-bit bitmap that the codeplug's logo
 * loader takes, and previews it in a modal dialog. Open asks ToolFileDialogs for a picture.
 * ConvertLogoPicture then reads it, thresholds it with BlackAndWhiteLogo, writes it through
 * SaveBitmap to ConvertedLogoPath and loads the written file back into the previews. Only a
 * successful conversion enables "Converter to pager", which hands the file at ConvertedLogoPath to
 * LoadLogoBitmap with the dialog's codeplug image. State().LogoFilePath is the shared gate: it is
 * cleared on each show and each Open, set after a good conversion or when leaving the path edit,
 * and checked before loading.
 */
#include "link/ui/LogoConverter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "codeplug/LogoBitmap.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtText.h"
#include "link/ui/ToolFileDialogs.h"
#include "platform/AtomicFile.h"

namespace k7 {
namespace {

// Side in pixels of the two visible previews, Image1 for the source and Image3 for the result; the
// hidden Image2 uses kLogoSide instead.
constexpr int kPreviewSide = 92;
// Joined to the cache folder by ConvertedLogoPath; each conversion overwrites the previous one.
constexpr char kConvertedLogoName[] = "tmp.bmp";
constexpr char16_t kErrorCaption[] = u"Error";
constexpr char16_t kNoCodeplugOpen[] =
    u"A codeplug must be open to take the logo.\nOpen or read a codeplug first.";

// The logo loader packs bit 0 of each pixel's colour index, set meaning background. A grey
// ramp of all 256 entries gives black index 0 and white index 255, and its size keeps the
// bitmap at 8 bits per pixel (Qt writes tables of up to 16 colours with 4 bits).
constexpr int kColourCount = 256;
constexpr int kBlackIndex = 0;
constexpr int kWhiteIndex = 255;

// Entry i is the grey (i, i, i), so kBlackIndex and kWhiteIndex pick pure black and pure white; 0
// and 255 differ in bit 0.
QList<QRgb> GreyRamp() {
  QList<QRgb> table;
  for (int i = 0; i < kColourCount; ++i) table.append(qRgb(i, i, i));
  return table;
}

// The picture stretched to 64 x 64 and reduced to black and white by the nearest of the two
// colours. Transparent parts are background, as on white paper.
QImage BlackAndWhiteLogo(const QImage& picture) {
  // Painting the picture onto a canvas filled with white flattens any alpha, so transparent pixels
  // are already white before the scaling.
  QImage opaque(picture.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  QPainter(&opaque).drawImage(0, 0, picture);
  // Stretched rather than cropped, so a 128 x 64 picture is squeezed to half its width; smooth
  // scaling leaves grey edges for the threshold below to settle.
  const QImage scaled = opaque.scaled(TForm3::kLogoSide, TForm3::kLogoSide, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
  QImage logo(TForm3::kLogoSide, TForm3::kLogoSide, QImage::Format_Indexed8);
  logo.setColorTable(GreyRamp());
  for (int y = 0; y < logo.height(); ++y) {
    for (int x = 0; x < logo.width(); ++x) {
      const QRgb c = scaled.pixel(x, y);
      // Nearer to white than to black: the channel sum above half of 3 x 255.
      const bool white = 2 * (qRed(c) + qGreen(c) + qBlue(c)) > 3 * 255;
      // For example, grey (128, 128, 128) gives 2 x 384 = 768 > 765 and becomes white, while (127,
      // 127, 127) gives 762 and becomes black.
      logo.setPixel(x, y, white ? kWhiteIndex : kBlackIndex);
    }
  }
  return logo;
}

// Encodes to BMP in memory first, so a failed encoding writes nothing. An empty target, meaning no
// cache folder, fails before any encoding. The parent folder is created because the cache folder
// may not exist yet; mkpath's result is ignored, and the write's result decides the return.
bool SaveBitmap(const QImage& logo, const std::filesystem::path& target) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (target.empty() || !buffer.open(QIODevice::WriteOnly) || !logo.save(&buffer, "BMP")) {
    return false;
  }
  QDir().mkpath(QString::fromStdString(target.parent_path().string()));
  return WriteFileAtomically(target, std::string_view(bytes.constData(), bytes.size()));
}

// Plain text, so a file name containing markup-like characters shows literally in TntLabel6.
QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A fixed square whose pixmap is stretched to fill it; for example, the 64 x 64 logo shows at 92 x
// 92 in Image3.
QLabel* Picture(QWidget* parent, const char* name, int side) {
  auto* picture = Label(parent, name, {});
  picture->setFixedSize(side, side);
  picture->setScaledContents(true);
  picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return picture;
}

}  // namespace

// image and dialogs may be null; each use checks them.
TForm3::TForm3(CodeplugImage* image, ToolFileDialogs* dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      image_(image),
      dialogs_(dialogs) {
  setObjectName("Form3");
  setWindowTitle("Power On Logo Converter");
  setModal(true);

  GroupBox1 = new QGroupBox("Power On Logo Tools", this);
  GroupBox1->setObjectName("GroupBox1");
  TntLabel1 = Label(GroupBox1, "TntLabel1", "Bitmap File:");
  ed_archPath1 = new QLineEdit(GroupBox1);
  ed_archPath1->setObjectName("ed_archPath1");
  ed_archPath1->setMinimumWidth(300);
  TntBitBtn2 = new QPushButton("Open", GroupBox1);
  TntBitBtn2->setObjectName("TntBitBtn2");
  TntLabel2 = Label(GroupBox1, "TntLabel2", "[ Picture Information ]");
  TntLabel3 = Label(GroupBox1, "TntLabel3", "Pixel Size : 64 x 64");
  TntLabel4 = Label(GroupBox1, "TntLabel4", "Color : 8 bits");
  TntLabel5 = Label(GroupBox1, "TntLabel5", "Logo Pre-view");
  TntLabel6 = Label(GroupBox1, "TntLabel6", {});
  Image1 = Picture(GroupBox1, "Image1", kPreviewSide);
  // Gets the converted logo at its real size but stays hidden.
  Image2 = Picture(GroupBox1, "Image2", kLogoSide);
  Image2->hide();
  Image3 = Picture(GroupBox1, "Image3", kPreviewSide);
  TntBitBtn1 = new QPushButton("Converter to pager", GroupBox1);
  TntBitBtn1->setObjectName("TntBitBtn1");
  // Stays disabled until a conversion succeeds; each Open disables it again first.
  TntBitBtn1->setEnabled(false);

  auto* info = new QVBoxLayout;
  for (QLabel* label : {TntLabel2, TntLabel3, TntLabel4, TntLabel6}) info->addWidget(label);
  info->addStretch();
  auto* grid = new QGridLayout(GroupBox1);
  grid->addWidget(TntLabel1, 0, 0, 1, 3);
  grid->addWidget(ed_archPath1, 1, 0, 1, 2);
  grid->addWidget(TntBitBtn2, 1, 2);
  grid->addWidget(Image1, 2, 0);
  grid->addLayout(info, 2, 1);
  grid->addWidget(Image2, 2, 2);
  grid->addWidget(TntLabel5, 3, 0);
  grid->addWidget(Image3, 4, 0);
  grid->addWidget(TntBitBtn1, 4, 1, 1, 2, Qt::AlignBottom | Qt::AlignRight);

  BitBtn1 = new QPushButton("Cancel", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setToolTip("Exit");
  // With no auto-default button, pressing Enter in the path edit presses none of the buttons.
  for (QPushButton* button : {TntBitBtn1, TntBitBtn2, BitBtn1}) button->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addLayout(buttons);
  // The dialog keeps its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(TntBitBtn2, &QPushButton::clicked, this, &TForm3::TntBitBtn2Click);
  connect(TntBitBtn1, &QPushButton::clicked, this, &TForm3::TntBitBtn1Click);
  // Cancel closes without touching LogoFilePath or the codeplug image.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  // Leaving the edit takes its text as the picture's path; the converted bitmap stays the one
  // that goes to the pager.
  OnLeave(ed_archPath1, [this] { State().LogoFilePath = ed_archPath1->text().toStdString(); });
}

// Returns an empty path when Qt reports no writable cache location; SaveBitmap then fails.
std::filesystem::path TForm3::ConvertedLogoPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (folder.isEmpty()) return {};
  return std::filesystem::path(folder.toStdString()) / kConvertedLogoName;
}

void TForm3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows the program makes run FormShow, so a show coming from the window system does not
  // reset the state.
  if (!event->spontaneous()) FormShow();
}

// Each showing starts with no picture chosen and the codeplug's pending logo cleared.
void TForm3::FormShow() {
  State().LogoFilePath.clear();
  if (image_ != nullptr) image_->LogoPending = false;
}

// The state is reset before the file dialog, so a cancelled, missing or unconvertible choice
// leaves nothing to send.
void TForm3::TntBitBtn2Click() {
  State().LogoFilePath.clear();
  TntBitBtn1->setEnabled(false);
  const QString file = dialogs_ ? dialogs_->PictureFileName(this) : QString();
  if (file.isEmpty() || !QFileInfo::exists(file) || ConvertLogoPicture(file) != kOk) return;
  State().LogoFilePath = file.toStdString();
  ed_archPath1->setText(file);
  TntLabel6->setText(QFileInfo(file).fileName());
  TntBitBtn1->setEnabled(true);
}

// Returns 0 after showing its own error. The source preview is set before conversion, so it
// remains even when saving fails.
int TForm3::ConvertLogoPicture(const QString& fileName) {
  QImageReader reader(fileName);
  const QImage picture = reader.read();
  if (picture.isNull()) {
    const QString text = QStringLiteral("The picture \"%1\" cannot be read: %2.")
                             .arg(QFileInfo(fileName).fileName(), reader.errorString());
    Services().messages->ShowBox(ToWide(text), kErrorCaption, TMessageKind::Error);
    return 0;
  }
  Image1->setPixmap(QPixmap::fromImage(picture));
  const QImage logo = BlackAndWhiteLogo(picture);
  const std::filesystem::path target = ConvertedLogoPath();
  if (!SaveBitmap(logo, target)) {
    ShowCodeMessage(State().LanguageId, kErrSaveFailed, TMessageKind::Error);
    return 0;
  }
  // The previews load the written file rather than the image in memory, so they show exactly what
  // the loader will read.
  const QImage converted(QString::fromStdString(target.string()));
  Image2->setPixmap(QPixmap::fromImage(converted));
  Image3->setPixmap(QPixmap::fromImage(converted));
  std::error_code error;
  // The error_code overload makes a file-system error count as failure instead of throwing.
  return std::filesystem::exists(target, error) ? kOk : 0;
}

// Clears LogoPending first, then closes with accept in every branch, even after a refusal. An
// empty LogoFilePath only disables the button.
void TForm3::TntBitBtn1Click() {
  if (image_ != nullptr) image_->LogoPending = false;
  if (State().LogoFilePath.empty()) {
    TntBitBtn1->setEnabled(false);
  } else if (image_ == nullptr) {
    Services().messages->ShowBox(kNoCodeplugOpen, kErrorCaption, TMessageKind::Error);
  } else {
    // LogoFilePath only gates this step; the bitmap sent always comes from ConvertedLogoPath.
    LoadLogoBitmap(ConvertedLogoPath(), *image_);  // shows its own refusals
  }
  accept();
}

}  // namespace k7
