// What the control shows: its extent (always 32 x 32 screen pixels), its icon drawn centred in
// the bounds without painting the background, and the metafile picture of its content.
#include <gtest/gtest.h>
#include <ocidl.h>

#include <vector>

#include "CaseLabels.h"
#include "HostSupport.h"

namespace {

// Every Canvas starts filled with this colour, so a pixel still holding it after Draw was left
// untouched by the control.
constexpr COLORREF kMarker = RGB(1, 2, 3);
constexpr int kWidth = 140, kHeight = 120;

// A 32-bit bitmap in a memory DC, filled with the marker colour.
class Canvas {
public:
  Canvas() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the DIB top-down, so row 0 of pixels() is the top row, matching the
    // y coordinates given to Draw and DrawIcon.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    // The previous bitmap is kept so the destructor can select it back before deleting the DIB,
    // which cannot be deleted while selected.
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH brush = CreateSolidBrush(kMarker);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  std::vector<uint32_t> pixels() const {
    // GDI may batch drawing calls; flushing first makes the copied bits include everything drawn
    // so far.
    GdiFlush();
    const auto* data = static_cast<const uint32_t*>(bits_);
    return std::vector<uint32_t>(data, data + kWidth * kHeight);
  }

private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

class ViewTest : public host::ControlTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ControlTest::SetUp());
    object = host::query<IOleObject>(control.get(), IID_IOleObject);
  }
  host::ComPtr<IOleObject> object;
};

TEST_F(ViewTest, SetExtentAlwaysTakesThirtyTwoScreenPixels) {
  HDC screen = GetDC(nullptr);
  const LONG dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Rounded conversion of 32 pixels to HIMETRIC units (2540 per inch). At 96 dpi, (81280 + 48) /
  // 96 = 847.
  const SIZEL expected{(32 * 2540 + dpiX / 2) / dpiX, (32 * 2540 + dpiY / 2) / dpiY};
  if (dpiX == 96) {
    EXPECT_EQ(847, expected.cx);
  }

  // Every request, including zero and the expected size itself, must come back as the 32-pixel
  // extent.
  for (SIZEL requested : {SIZEL{1234, 5678}, SIZEL{0, 0}, SIZEL{847, 847}}) {
    ASSERT_EQ(S_OK, object->SetExtent(DVASPECT_CONTENT, &requested));
    EXPECT_EQ(expected.cx, requested.cx);  // written back into the caller's structure
    EXPECT_EQ(expected.cy, requested.cy);
    SIZEL stored{};
    ASSERT_EQ(S_OK, object->GetExtent(DVASPECT_CONTENT, &stored));
    EXPECT_EQ(expected.cx, stored.cx);
    EXPECT_EQ(expected.cy, stored.cy);
  }
  SIZEL icon{10, 10};
  EXPECT_EQ(DV_E_DVASPECT, object->SetExtent(DVASPECT_ICON, &icon));
}

struct DrawCase {
  const char* label;
  RECTL bounds;
  POINT iconAt;  // left + (width - 32) / 2, top + (height - 32) / 2, truncated toward zero
};

class DrawTest : public ViewTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTest, DrawsIconTwoHundredAndOneCentredOnAnUntouchedBackground) {
  const DrawCase& tested = GetParam();
  Canvas drawn, expected;
  auto view = host::query<IViewObject>(control.get(), IID_IViewObject);
  // Only the target DC and the bounds are given. The expected canvas is built independently, by
  // drawing icon resource 201 of the control's module at the computed position.
  ASSERT_EQ(S_OK, view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, drawn.dc(),
                             &tested.bounds, nullptr, nullptr, 0));
  HMODULE module = GetModuleHandleW(host::controlPath().c_str());
  ASSERT_NE(nullptr, module);
  DrawIcon(expected.dc(), tested.iconAt.x, tested.iconAt.y,
           LoadIconW(module, MAKEINTRESOURCEW(201)));
  // Comparing whole pixel vectors checks the icon's position and also that every pixel outside the
  // icon keeps the marker colour.
  EXPECT_EQ(expected.pixels(), drawn.pixels());
  EXPECT_NE(Canvas().pixels(), drawn.pixels());  // something was drawn
}

// Worked positions: OddSizes has width 35 and height 66, giving 5 + 3/2 = 6 and 5 + 34/2 = 22.
// SmallerThanTheIcon has width and height 10, so (10 - 32) / 2 = -11 gives 39 and 29.
INSTANTIATE_TEST_SUITE_P(Bounds, DrawTest,
                         ::testing::Values(DrawCase{"Wide", {10, 20, 110, 100}, {44, 44}},
                                           DrawCase{"IconSized", {0, 0, 32, 32}, {0, 0}},
                                           DrawCase{"OddSizes", {5, 5, 40, 71}, {6, 22}},
                                           DrawCase{
                                               "SmallerThanTheIcon", {50, 40, 60, 50}, {39, 29}}),
                         cases::ByLabel());

TEST_F(ViewTest, DrawsOnlyTheContentAspect) {
  Canvas canvas;
  RECTL bounds{0, 0, 40, 40};
  auto view = host::query<IViewObject>(control.get(), IID_IViewObject);
  EXPECT_EQ(DV_E_DVASPECT, view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, canvas.dc(),
                                      &bounds, nullptr, nullptr, 0));
  // A rejected aspect must leave every pixel as a fresh Canvas has it.
  EXPECT_EQ(Canvas().pixels(), canvas.pixels());
}

TEST_F(ViewTest, ContentIsAvailableAsAMetafilePicture) {
  auto data = host::query<IDataObject>(control.get(), IID_IDataObject);
  FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  EXPECT_EQ(S_OK, data->QueryGetData(&format));
  STGMEDIUM medium{};
  ASSERT_EQ(S_OK, data->GetData(&format, &medium));
  EXPECT_EQ(static_cast<DWORD>(TYMED_MFPICT), medium.tymed);
  const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
  ASSERT_NE(nullptr, picture);
  EXPECT_EQ(MM_ANISOTROPIC, picture->mm);
  EXPECT_EQ(5080, picture->xExt);
  EXPECT_EQ(5080, picture->yExt);
  EXPECT_NE(nullptr, picture->hMF);
  GlobalUnlock(medium.hMetaFilePict);
  ReleaseStgMedium(&medium);

  FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(DV_E_FORMATETC, data->QueryGetData(&text));
  // medium was released above and is reused only as an output slot; GetData must reject the
  // unoffered format with the same error as QueryGetData.
  EXPECT_EQ(DV_E_FORMATETC, data->GetData(&text, &medium));
}

}  // namespace
