// The skin picture store.
#include "composer/skin/image_process_frm.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <memory>

#include "composer/skin/skin_keys.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// The delivered picture sets hold one skin each.
constexpr int32_t kSkinCount = 1;
constexpr int32_t kInvalidPicture = 481;
// Pixels of the largest sized copy (256 MB).
constexpr int64_t kLargestCopy = int64_t{1} << 26;

std::unique_ptr<ImageProcessFrm>& TheStore() {
  static std::unique_ptr<ImageProcessFrm> store;
  return store;
}

int32_t DisplayDepth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->depth() : 32;
}

}  // namespace

ImageProcessFrm& ImageProcessFrm::Instance() {
  if (!TheStore()) Load(DisplayDepth(), ProgramFolder() + "/skin");
  return *TheStore();
}

ImageProcessFrm& ImageProcessFrm::Load(int32_t bits_per_pixel, const std::string& skin_folder) {
  TheStore().reset();
  std::unique_ptr<ImageProcessFrm> store(new ImageProcessFrm(bits_per_pixel, skin_folder));
  store->ResetPictures();
  store->StorePictureCount = store->VirtualImagelist.Count();
  TheStore() = std::move(store);
  return *TheStore();
}

void ImageProcessFrm::Unload() {
  TheStore().reset();
}

ImageProcessFrm::ImageProcessFrm(int32_t bits_per_pixel, std::string skin_folder)
    : bits_per_pixel_(bits_per_pixel), skin_folder_(std::move(skin_folder)) {}

void ImageProcessFrm::ResetPictures() {
  // Rounded as a double: a setting too large for a whole number chooses skin 0 like any other
  // number outside the set.
  const double skin = RoundEven(Val(ReadAppIni("", "Current Skin", "1")));
  skin_index_ = (skin < 0 || skin >= kSkinCount) ? 0 : static_cast<int32_t>(skin);
  const SkinSet set = SkinSetForDepth(bits_per_pixel_);
  const std::string folder = skin_folder_ + "/" + SkinSetFolder(set) + "/";
  VirtualImagelist.Clear();
  for (const SkinKey& key : SkinSetKeys(set)) {
    const std::string path = folder + key.Key + ".png";
    if (!IsRegularFile(path)) {
      throw AppError(static_cast<int32_t>(ErrorNumber::FileNotFound),
                     ErrorDescription(ErrorNumber::FileNotFound) + ": " + path);
    }
    QImage picture(QString::fromStdString(path));
    if (picture.isNull()) throw AppError(kInvalidPicture, "Invalid picture: " + path);
    VirtualImagelist.Add(key.Key, picture.convertToFormat(QImage::Format_RGB32));
  }
}

std::string ImageProcessFrm::Get_PicturName(std::string& Name, int32_t Width, int32_t Height) {
  try {
    if (Trim(Name).empty()) Name = "None";
    const QImage& stored = VirtualImagelist.Item(Name);
    if ((Width == 0 || Width == stored.width()) && (Height == 0 || Height == stored.height())) {
      return Name;
    }
    const std::string sized = Name + "X" + std::to_string(Width) + "Y" + std::to_string(Height);
    // Only a sized copy answers: a skin picture never stands under a sized key.
    if (VirtualImagelist.Position(sized) > StorePictureCount) return sized;
    const QImage copy = ResizePicture(Name, Width, Height);
    // An entry without a picture would fail every user of the key.
    if (copy.isNull()) return "None";
    VirtualImagelist.Add(sized, copy);
    return sized;
  } catch (const AppError& failure) {
    ShowMessage(failure.Description + "\n" + Name, "Error Getting Picture name");
    return "None";
  }
}

void ImageProcessFrm::RemovePicturName(const std::string& Key) {
  const int32_t position = VirtualImagelist.Position(Key);
  if (position > StorePictureCount) VirtualImagelist.Remove(position);
}

QImage ImageProcessFrm::ResizePicture(const std::string& Name, int32_t Width, int32_t Height) {
  try {
    const QImage& source = VirtualImagelist.Item(Name);
    if (Width <= 0 || Height <= 0) return source;
    // A copy larger than any screen is refused before its memory is asked for.
    if (int64_t{Width} * Height > kLargestCopy) throw AppError(ErrorNumber::OutOfMemory);
    SizePic = QImage(Width, Height, QImage::Format_RGB32);
    if (SizePic.isNull()) throw AppError(ErrorNumber::OutOfMemory);
    // Black is the default mask colour: whatever the source leaves uncovered stays see-through.
    SizePic.fill(Qt::black);
    QPainter painter(&SizePic);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, Width, Height), source);
    painter.end();
    QImage copy = SizePic;
    SizePic = QImage();
    return copy;
  } catch (const AppError& failure) {
    ShowMessage(failure.Description + "\n" + Name, "Error loading Picture");
    return QImage();
  }
}

}  // namespace songloom
