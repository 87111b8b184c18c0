/*
 * Drives the General page of a codeplug window, or a lone TFrameGeneral set up the same way,
 * through widgets found by object name, and checks what the page shows, collects and stores back
 * into CodeplugFields. GeneralPageTest opens a fixture image into a window and points page at that
 * window's General frame. It can also build a lone page from decoded fields and repoint page at
 * it. Combo, Edit, Label and Group always search under whatever page currently holds. Tests change
 * controls, then call CollectFrequencies or CheckCurrentPage, and only then StoreToCodeplug.
 * TearDown restores the default locale, which one test changes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <functional>
#include <set>

#include "ShellTestSupport.h"
#include "codeplug/Frequency.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameProfileEnable.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::Choose;
using test::FixtureKind;

// Collects every item text in list order, so a whole list can be compared with one QStringList
// equality.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Sends a synthetic left-button press at local point (1,1) synchronously with sendEvent, with no
// matching release; the help test uses it to make a control show its help entry.
void Press(QWidget* widget) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

class GeneralPageTest : public test::ShellTest {
 protected:
  // startLocale captured the default locale when the fixture was built; restoring it keeps a
  // German default, with its comma separator and input masks, from leaking into later tests.
  void TearDown() override { QLocale::setDefault(startLocale); }

  // The name becomes the file name, so tests that open several windows in a loop pass distinct
  // names; if opening fails the expectation records it and page is set to null.
  TFormCodeplug* Open(const ImageBytes& image, const std::string& name = "a.cp") {
    window = OpenImage(image, name);
    EXPECT_NE(window, nullptr);
    page = window != nullptr ? window->FrameGeneral1 : nullptr;
    return window;
  }
  // Opens the active-profile fixture image of the given kind.
  TFormCodeplug* Open(FixtureKind kind, const std::string& name = "a.cp") {
    return Open(test::ActiveProfileFixture(kind), name);
  }

  // The fields of a fixture as a window's page would get them.
  CodeplugFields FieldsOf(FixtureKind kind) {
    // Writes the fixture to fields.cp in the test directory and decodes it; the fields come back
    // by value, so a test may alter them before building a lone page.
    return Decode(
               test::WriteCodeplugFile(dir.path() / "fields.cp", test::ActiveProfileFixture(kind)))
        ->fields;
  }

  // A page on its own, loaded, shown and set up as a new window does it.
  std::unique_ptr<TFrameGeneral> LonePage(const CodeplugFields& fields) {
    auto lone = std::make_unique<TFrameGeneral>();
    lone->LoadFromCodeplug(fields);
    lone->ShowSettings();
    lone->InitPage();
    // Captions come last, from the language id in the shared state.
    lone->UpdateLanguage(State().LanguageId);
    return lone;
  }

  template <typename W>
  static W* Find(const QWidget* frame, const char* name) {
    W* widget = frame->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // All four helpers search under page, so they follow a test that points page at a lone frame.
  QComboBox* Combo(const char* name) const { return Find<QComboBox>(page, name); }
  QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(page, name); }
  QLabel* Label(const char* name) const { return Find<QLabel>(page, name); }
  QGroupBox* Group(const char* name) const { return Find<QGroupBox>(page, name); }

  static QString Line(int line) {
    // Reloads general.l through the language pack on every call and returns the numbered line, so
    // captions are compared with the file and not with fixed text.
    return ToQString((*zelLangPack().LoadLanguageFile("general.l"))[line]);
  }

  // Default-constructed, so it holds the default locale at fixture construction.
  const QLocale startLocale;
  TFormCodeplug* window = nullptr;
  TFrameGeneral* page = nullptr;
};

// One expected view per fixture kind: the RIC list and its info label, the band count and band
// label, the frequency-count list, whether the second frequency is selected and shown, whether the
// GSM factory group is enabled, and the model label.
struct ModelCase {
  FixtureKind kind;
  QStringList ricItems;
  QString ricItem;
  int bandCount;
  QString band;
  QStringList countItems;
  bool secondFrequency;
  bool gsmFactory;
  QString model;
};

// A case is named and printed after its pager kind.
void PrintTo(const ModelCase& c, std::ostream* out) { *out << test::KindName(c.kind); }

class GeneralModelTest : public GeneralPageTest, public ::testing::WithParamInterface<ModelCase> {};

// Opens a window on the case's fixture and checks the model-dependent lists, labels and groups,
// then the controls that stay the same for every model.
TEST_P(GeneralModelTest, ListsAndGroupsFollowThePagerModel) {
  const ModelCase& c = GetParam();
  Open(c.kind);
  EXPECT_EQ(Items(Combo("cb_cpbZel_Capcode_Num_Index")), c.ricItems);
  EXPECT_EQ(Label("info_label4")->text(), c.ricItem);
  EXPECT_EQ(Combo("cb_freqBand")->count(), c.bandCount);
  EXPECT_EQ(Label("info_label5")->text(), c.band);
  EXPECT_EQ(Items(Combo("cb_cpbPsd_Support_FreqCnt")), c.countItems);
  EXPECT_EQ(Combo("cb_cpbPsd_Support_FreqCnt")->currentIndex(), c.secondFrequency ? 1 : 0);
  EXPECT_EQ(!Group("gb_frequency2")->isHidden(), c.secondFrequency);
  EXPECT_EQ(Group("gb_frequency")->title(), Line(c.secondFrequency ? 6 : 5));
  EXPECT_EQ(Find<QGroupBox>(page, "rg_cpfGsc_GSM_Factory")->isEnabled(), c.gsmFactory);
  EXPECT_EQ(Label("info_label9")->text(), c.model);
  EXPECT_EQ(Label("info_label6")->text(), "R1.5.5");
  // The first frequency edit shows exactly the first stored frequency text of the window's
  // codeplug.
  EXPECT_EQ(ToWide(Edit("ed_frequency")->text()), window->codeplug().fields.FrequencyTexts[0]);

  // The same for every model: the factory boxes and the spacing lists stay hidden.
  for (const char* name : {"gb_mfg1", "gb_mfg2", "gb_sp_info"}) {
    EXPECT_TRUE(Group(name)->isHidden()) << name;
  }
  for (const char* name : {"cb_cpfZel_Channel_Space_Freq1", "cb_cpfZel_Channel_Space_Freq2"}) {
    EXPECT_TRUE(Combo(name)->isHidden()) << name;
  }
  EXPECT_FALSE(Edit("ed_cpbPager_Serial_Number")->isEnabled());
  EXPECT_FALSE(Edit("ed_ICN")->isEnabled());
  EXPECT_TRUE(Edit("ed_cpbCns_Customer_Serial_Number_Str")->isEnabled());
}

const QStringList kRics = {"32 RICs", "64 RICs", "96 RICs", "128 RICs"};
const QStringList kTwoCounts = {"Single Freq", "Dual Freq"};

// Vivud Eviv differs from the other three kinds: one RIC item, three bands and only a
// single-frequency choice. Test names use KindName, the same text PrintTo prints.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, GeneralModelTest,
    ::testing::Values(ModelCase{FixtureKind::Basic, kRics, "64 RICs", 6, "UHF A (Low)", kTwoCounts,
                                false, false, "Basic"},
                      ModelCase{FixtureKind::DualFrequency, kRics, "96 RICs", 6, "VHF A (High)",
                                kTwoCounts, true, false, "Basic"},
                      ModelCase{FixtureKind::Gsm, kRics, "128 RICs", 6, "UHF B (Low)", kTwoCounts,
                                false, true, "GSM"},
                      ModelCase{FixtureKind::VivudEviv,
                                {"16 RICs"},
                                "16 RICs",
                                3,
                                "VHF B (High)",
                                {"Single Freq"},
                                false,
                                false,
                                "Vivud Eviv"}),
    [](const auto& info) { return std::string(test::KindName(info.param.kind)); });

// A Vivud Eviv pager loaded with codes beyond its short lists (band 4, dual 1, count code 3) shows
// each list at index 0, and storing writes 0 back for all three codes.
TEST_F(GeneralPageTest, VivudEvivFallsBackToTheFirstItemsAndCollectsThem) {
  CodeplugFields fields = FieldsOf(FixtureKind::VivudEviv);
  fields.BandSplit = 4;
  fields.DualFrequency = 1;
  fields.CapcodeCountCode = 3;
  auto lone = LonePage(fields);
  page = lone.get();
  EXPECT_EQ(Combo("cb_freqBand")->currentIndex(), 0);
  EXPECT_EQ(Combo("cb_cpbPsd_Support_FreqCnt")->currentIndex(), 0);
  EXPECT_EQ(Combo("cb_cpbZel_Capcode_Num_Index")->currentText(), "16 RICs");

  Edit("ed_frequency")->setText("142.5125");
  EXPECT_EQ(page->CollectFrequencies(), kOk);
  EXPECT_EQ(page->GetRicCount(), 16);
  EXPECT_EQ(page->GetDualFrequency(), 0);
  page->StoreToCodeplug(fields);
  EXPECT_EQ(fields.BandSplit, 0);
  EXPECT_EQ(fields.DualFrequency, 0);
  EXPECT_EQ(fields.CapcodeCountCode, 0);
  EXPECT_EQ(fields.FrequencyTexts[0], u"142.5125");
}

// Count code 0 shows "32 RICs", yet storing writes code 1, so a load and store of this field does
// not return the code it read.
TEST_F(GeneralPageTest, ACountCodeOfZeroOnABasicPagerMeans32Rics) {
  CodeplugFields fields = FieldsOf(FixtureKind::Basic);
  fields.CapcodeCountCode = 0;
  auto lone = LonePage(fields);
  page = lone.get();
  EXPECT_EQ(Combo("cb_cpbZel_Capcode_Num_Index")->currentText(), "32 RICs");
  EXPECT_EQ(page->CollectFrequencies(), kOk);
  EXPECT_EQ(page->GetRicCount(), 32);
  page->StoreToCodeplug(fields);
  EXPECT_EQ(fields.CapcodeCountCode, 1);
}

// From the cases: the lower band edge 448.0000 is accepted, 462.0000 is rejected, an empty first
// frequency fails, "455." with nothing after the separator passes, and with two frequencies an
// empty or out-of-band second frequency fails.
TEST_F(GeneralPageTest, FrequencyTextsAreCheckedAgainstTheBand) {
  struct Case {
    const char* frequency1;
    const char* frequency2;
    int count;  // frequency-type item
    int expected;
  };
  // UHF A: 448 MHz up to 462 MHz.
  const Case cases[] = {
      {"455.0125", "", 0, kOk},
      {"448.0000", "", 0, kOk},
      {"462.0000", "", 0, kErrFrequencyText},
      {"147.0125", "", 0, kErrFrequencyText},
      {"", "", 0, kErrFrequencyText},
      {"455.", "", 0, kOk},
      {"455.0125", "", 1, kErrFrequencyText},
      {"455.0125", "461.9875", 1, kOk},
      {"455.0125", "300.0000", 1, kErrFrequencyText},
      // The second frequency counts only with two.
      {"455.0125", "300.0000", 0, kOk},
  };
  Open(FixtureKind::Basic);
  for (const Case& c : cases) {
    Edit("ed_frequency")->setText(c.frequency1);
    Edit("ed_frequency2")->setText(c.frequency2);
    Combo("cb_cpbPsd_Support_FreqCnt")->setCurrentIndex(c.count);
    // The frequency texts are streamed with the failure so each failing case can be identified.
    EXPECT_EQ(window->CheckCurrentPage(), c.expected) << c.frequency1 << " " << c.frequency2;
    // The dual-frequency value reported by the page follows the selected count index whether or
    // not the check passed.
    EXPECT_EQ(page->GetDualFrequency(), c.count);
  }
}

// With an out-of-band frequency, selecting a RIC node in the tree is refused: the General page
// stays shown and exactly one message box appears.
TEST_F(GeneralPageTest, ABadFrequencyKeepsTheUserOnThePage) {
  Open(FixtureKind::Basic);
  Edit("ed_frequency")->setText("500.0000");
  TPageTree* tree = form.TreeOf(window);
  tree->setCurrentItem(tree->RicNode(0));
  EXPECT_EQ(window->ShownPage(), kPageGeneral);
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  // The message names the band and the frequencies it takes.
  const std::u16string& said = env.sink.boxes[0].text;
  // The message is built from the error code with the band name and its lowest and highest
  // accepted frequencies as arguments.
  EXPECT_EQ(said, test::MessageText(kErrFrequencyText, {u"UHF A (Low)", u"448.0000", u"461.9999"}));
  for (const char16_t* part : {u"UHF A (Low)", u"448.0000", u"461.9999"}) {
    EXPECT_NE(said.find(part), std::u16string::npos);
  }

  // Once the frequency is valid, the same tree selection switches to the code page, yet the stored
  // text is still the fixture's, since the edit reaches the fields only on save.
  Edit("ed_frequency")->setText("450.0000");
  tree->setCurrentItem(tree->RicNode(0));
  EXPECT_EQ(window->ShownPage(), kPageCode);
  EXPECT_EQ(window->codeplug().fields.FrequencyTexts[0], u"455.0125") << "stored only on save";
}

// Saves the image before and after one edit and checks that every byte that changed lies inside
// that edit's own offsets plus its block's two trailing bytes.
TEST_F(GeneralPageTest, ASavedEditChangesOnlyItsOwnBytes) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::set<std::size_t> offsets;
  };
  const std::set<std::size_t> block1Sum = {0x07FE, 0x07FF};
  const std::set<std::size_t> block2Sum = {0x19FE, 0x19FF};
  // Takes the first set by value, so merging never alters block1Sum or block2Sum.
  const auto with = [](std::set<std::size_t> a, const std::set<std::size_t>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"inventory number",
       [this] { Edit("ed_cpbCns_Customer_Serial_Number_Str")->setText("INV 42"); },
       with({0x18ED, 0x18EE, 0x18EF, 0x18F0, 0x18F1, 0x18F2}, block2Sum)},
      {"data inversion", [this] { Find<QCheckBox>(page, "ck_cpfPsd_Data_Inverse")->click(); },
       with({0x0016}, block1Sum)},
      {"alert by folder",
       [this] { Find<QCheckBox>(page, "ck_cpfFma_Pfc_Mpc_Alert_By_Folder")->click(); },
       with({0x0F93}, block2Sum)},
      {"frequency", [this] { Edit("ed_frequency")->setText("450.0000"); },
       with({0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008}, block1Sum)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own window and file names, so the saves of one case cannot mix with
    // another's.
    Open(FixtureKind::Basic, std::string(c.what) + ".cp");
    const ImageBytes before = SaveAs(std::string(c.what) + "-before.cp");
    c.edit();
    const ImageBytes after = SaveAs(std::string(c.what) + "-after.cp");
    // No message box may appear, so both saves succeeded without prompts.
    EXPECT_TRUE(env.sink.boxes.empty());
    std::set<std::size_t> changed;
    for (std::size_t i = 0; i < kImageSize; ++i) {
      if (before[i] != after[i]) changed.insert(i);
    }
    EXPECT_FALSE(changed.empty());
    // std::includes holds when the changed set is a subset of the allowed offsets; an edit that
    // changed nothing is caught by the check above.
    EXPECT_TRUE(std::includes(c.offsets.begin(), c.offsets.end(), changed.begin(), changed.end()));
    // Closed before the next case opens a new window.
    window->close();
  }
}

// Run once with the C locale and once with a German default, where the decimal separator differs.
TEST_F(GeneralPageTest, ChoosingDualFrequencyFillsABlankSecondFrequency) {
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
    QLocale::setDefault(locale);
    const QString separator = locale.decimalPoint();
    SCOPED_TRACE(separator.toStdString());
    Open(test::ActiveProfileFixture(FixtureKind::DualFrequency),
         "dual" + locale.name().toStdString() + ".cp");
    // The input mask uses the default locale's decimal point between the three integer and four
    // fractional digits.
    EXPECT_EQ(Edit("ed_frequency")->inputMask(), "000" + separator + "0000");
    QComboBox* count = Combo("cb_cpbPsd_Support_FreqCnt");
    Choose(count, 0);
    EXPECT_TRUE(Group("gb_frequency2")->isHidden());
    EXPECT_EQ(Group("gb_frequency")->title(), "Frequency");
    const QString second = Edit("ed_frequency2")->text();
    // Switching to a single frequency hides the second group but keeps a valid second text.
    EXPECT_EQ(second, "147" + separator + "9875") << "a valid pair stays";

    Edit("ed_frequency2")->clear();
    // With the second text blank, switching back to two frequencies fills it with 137<sep>0125 and
    // the page check then passes.
    Choose(count, 1);
    EXPECT_FALSE(Group("gb_frequency2")->isHidden());
    EXPECT_EQ(Group("gb_frequency")->title(), "Primary Frequency");
    EXPECT_EQ(Edit("ed_frequency2")->text(), "137" + separator + "0125");
    EXPECT_EQ(window->CheckCurrentPage(), kOk);
    window->close();
  }
}

// The GSM message-receive choice is loaded as 1 and set to 1 by hand, yet ShowSettings resets the
// combo to index 0, and storing then writes 0.
TEST_F(GeneralPageTest, EveryShowTurnsGsmMessageReceiveOff) {
  CodeplugFields fields = FieldsOf(FixtureKind::Gsm);
  fields.cpfZel_Support_GSM_Message_Receives = 1;
  auto lone = LonePage(fields);
  page = lone.get();
  Choose(Combo("cb_cpfZel_Support_GSM_Message_Receives"), 1);
  page->ShowSettings();
  EXPECT_EQ(Combo("cb_cpfZel_Support_GSM_Message_Receives")->currentIndex(), 0);
  page->StoreToCodeplug(fields);
  EXPECT_EQ(fields.cpfZel_Support_GSM_Message_Receives, 0);
}

// On a Basic pager the spacing combo is disabled and both stored spacings become 1 whatever was
// loaded; on a dual-frequency pager the combo is enabled and the loaded values 0 and 1 are stored
// unchanged.
TEST_F(GeneralPageTest, AWideOnlyPagerCollectsWideChannels) {
  struct Case {
    FixtureKind kind;  // Basic: "Wide"; dual frequency: "Wide / Narrow"
    std::array<int, 2> loaded;
    std::array<int, 2> stored;
  };
  for (const Case& c : {Case{FixtureKind::Basic, {0, 0}, {1, 1}},
                        Case{FixtureKind::DualFrequency, {0, 1}, {0, 1}}}) {
    CodeplugFields fields = FieldsOf(c.kind);
    fields.pll.cpfZel_Channel_Space_Freq1 = c.loaded[0];
    fields.pll.cpfZel_Channel_Space_Freq2 = c.loaded[1];
    auto lone = LonePage(fields);
    page = lone.get();
    EXPECT_EQ(Combo("cb_cpfZel_Channel_Space_Freq1")->isEnabled(),
              c.kind == FixtureKind::DualFrequency);
    EXPECT_EQ(page->CollectFrequencies(), kOk);
    page->StoreToCodeplug(fields);
    EXPECT_EQ(fields.pll.cpfZel_Channel_Space_Freq1, c.stored[0]);
    EXPECT_EQ(fields.pll.cpfZel_Channel_Space_Freq2, c.stored[1]);
  }
}

// The page reports the identity bytes of the dual-frequency fixture while the program-wide
// codeplug identity stays empty; saving leaves the page's identity as it was.
TEST_F(GeneralPageTest, ItKeepsTheIdentityOfTheCodeplugItWasLoadedFrom) {
  Open(FixtureKind::DualFrequency);
  EXPECT_EQ(page->GetIdentity(), (TPagerIdentity{0x00, 0x03, 0x85}));
  EXPECT_FALSE(ProgramIdentities().CodeplugIdentity.has_value());
  // A save stores the pages but leaves the identity with the page.
  SaveAs("saved.cp");
  EXPECT_EQ(page->GetIdentity(), (TPagerIdentity{0x00, 0x03, 0x85}));
}

// Countries 0 and 2 both map to character-set index 0, and the later countries shift by one; only
// the list position moves, since GetCharacterSet and the stored cpbDis_Character_set stay 0.
TEST_F(GeneralPageTest, TheCountryMovesOnlyTheCharacterSetList) {
  Open(FixtureKind::DualFrequency);  // Spanish
  EXPECT_EQ(page->GetCharacterSetIndex(), 0);
  const int expected[] = {0, 1, 0, 2, 3, 4, 5, 6, 7};
  for (int country = 0; country < 9; ++country) {
    Choose(Combo("cb_cpbZel_Country_Code"), country);
    EXPECT_EQ(page->GetCharacterSetIndex(), expected[country]) << country;
  }
  EXPECT_EQ(page->GetCharacterSet(), 0);
  EXPECT_EQ(window->CheckCurrentPage(), kOk);
  page->StoreToCodeplug(window->codeplug().fields);
  // After the loop country index 8 is selected, and it is stored as country code 5.
  EXPECT_EQ(window->codeplug().fields.CountryCode, 5);
  EXPECT_EQ(window->codeplug().fields.cpbDis_Character_set, 0);
}

// For each profile count the option page starts at 2 profiles; choosing Vivud Eviv rebuilds the
// tree with 16 code nodes, limits the option page to the case's count and emits exactly one
// rebuild request carrying kVivudEviv.
TEST_F(GeneralPageTest, ChoosingTheModelRebuildsTheTreeAndLimitsVivudEvivProfiles) {
  struct Case {
    std::uint16_t profiles;
    int optionPageCount;  // what the Profile Option page holds afterwards
    int apply;
  };
  for (const Case& c : {Case{6, 1, 1}, Case{3, 2, 0}}) {
    Open(FixtureKind::Basic, "model" + std::to_string(c.profiles) + ".cp");
    std::vector<int> sources;
    // The lambda captures this iteration's sources vector by reference, so it sees only the
    // signals of this case's page.
    QObject::connect(page, &TFrameGeneral::ProfileSourcesRebuildRequested,
                     [&sources](int type) { sources.push_back(type); });
    window->FrameProfileEnable1->SetProfileCount(2);
    page->SetProfileCount(c.profiles);

    Choose(Combo("cb_cpb_Production_Type"), kVivudEviv);
    EXPECT_EQ(Items(Combo("cb_cpbZel_Capcode_Num_Index")), QStringList{"16 RICs"});
    // The Basic fixture's UHF A band is not in the Vivud Eviv list, so the band falls back to
    // index 0.
    EXPECT_EQ(Combo("cb_freqBand")->currentIndex(), 0) << "UHF A is no VHF band";
    EXPECT_EQ(page->GetProductionType(), kVivudEviv);
    EXPECT_EQ(form.TreeOf(window)->Section(kCodeSection)->childCount(), 16);
    EXPECT_EQ(window->FrameProfileEnable1->GetProfileCount(), c.optionPageCount);
    EXPECT_EQ(Label("info_label9")->text(), Line(32));
    EXPECT_EQ(sources, std::vector<int>{kVivudEviv});

    // Switching on to GSM enables the factory group, shows the 32-RIC label and gives the tree
    // root kGsmSectionCount sections.
    Choose(Combo("cb_cpb_Production_Type"), kGsm);
    EXPECT_TRUE(Find<QGroupBox>(page, "rg_cpfGsc_GSM_Factory")->isEnabled());
    EXPECT_EQ(Label("info_label4")->text(), "32 RICs");
    EXPECT_EQ(form.TreeOf(window)->Root()->childCount(), kGsmSectionCount);
    window->close();
  }
}

// Choosing item 3 of the RIC list rebuilds the code section with 128 nodes at once and cuts the
// option page from 2 profiles to 1, even though 40 profiles were set.
TEST_F(GeneralPageTest, ChoosingThePagerTypeRebuildsTheTree) {
  Open(FixtureKind::Basic);
  window->FrameProfileEnable1->SetProfileCount(2);
  page->SetProfileCount(40);  // more than any pager has
  Choose(Combo("cb_cpbZel_Capcode_Num_Index"), 3);
  EXPECT_EQ(form.TreeOf(window)->Section(kCodeSection)->childCount(), 128);
  EXPECT_EQ(window->FrameProfileEnable1->GetProfileCount(), 1);
  EXPECT_EQ(Label("info_label4")->text(), "128 RICs");
  // GetRicCount keeps the loaded 64 until CheckCurrentPage runs and only then reports 128.
  EXPECT_EQ(page->GetRicCount(), 64) << "the count itself changes with the page check";
  EXPECT_EQ(window->CheckCurrentPage(), kOk);
  EXPECT_EQ(page->GetRicCount(), 128);
}

// With every list set to no selection (index -1), collecting succeeds and storing leaves each
// loaded code unchanged, including codingFormat 2, and the RIC count stays 64.
TEST_F(GeneralPageTest, AListWithoutASelectionKeepsItsValue) {
  CodeplugFields fields = FieldsOf(FixtureKind::Basic);
  fields.codingFormat = 2;
  auto lone = LonePage(fields);
  page = lone.get();
  for (const char* name : {"cb_codingFormat", "cb_freqBand", "cb_cpbPsd_Support_FreqCnt",
                           "cb_cpbZel_Capcode_Num_Index", "cb_cpb_Production_Type",
                           "cb_cpbZel_Pll_Ic_Type", "cb_nwBand"}) {
    Combo(name)->setCurrentIndex(-1);
  }
  EXPECT_EQ(page->CollectFrequencies(), kOk);
  EXPECT_EQ(page->CollectOptions(), kOk);
  // A copy taken before storing, so each stored field can be compared with its loaded value.
  const CodeplugFields loaded = fields;
  page->StoreToCodeplug(fields);
  EXPECT_EQ(fields.codingFormat, 2);
  EXPECT_EQ(fields.BandSplit, loaded.BandSplit);
  EXPECT_EQ(fields.DualFrequency, loaded.DualFrequency);
  EXPECT_EQ(fields.CapcodeCountCode, loaded.CapcodeCountCode);
  EXPECT_EQ(fields.ProductionTypeCode, loaded.ProductionTypeCode);
  EXPECT_EQ(fields.pll.PllLayout, loaded.pll.PllLayout);
  EXPECT_EQ(fields.BandWidthOption, loaded.BandWidthOption);
  EXPECT_EQ(page->GetRicCount(), 64);
}

// Each label, group title and list item is compared with the numbered line of general.l that
// supplies it.
TEST_F(GeneralPageTest, CaptionsComeFromTheLanguageFile) {
  Open(FixtureKind::Basic);
  const std::pair<const char*, int> labels[] = {{"lb_cpbPager_Serial_Number", 1},
                                                {"lb_ICN", 2},
                                                {"lb_codingFormat", 3},
                                                {"lb_cpfPsd_Data_Inverse", 4},
                                                {"lb_cpbPsd_Support_FreqCnt", 22},
                                                {"lb_cpfFma_Pfc_Mpc_Alert_By_Folder", 25},
                                                {"lb_sp_info_1", 28},
                                                {"lb_sp_info_2", 29},
                                                {"info_label8", 30},
                                                {"lb_cpbCns_Customer_Serial_Number_Str", 36},
                                                {"info_label1", 37},
                                                {"info_label2", 38},
                                                {"info_label3", 39}};
  for (const auto& [name, line] : labels) EXPECT_EQ(Label(name)->text(), Line(line)) << name;
  const std::pair<const char*, int> groups[] = {{"gb_settings", 0},
                                                {"gb_frequency", 5},
                                                {"gb_frequency2", 7},
                                                {"gb_cus1", 26},
                                                {"gb_sp_info", 27}};
  for (const auto& [name, line] : groups) EXPECT_EQ(Group(name)->title(), Line(line)) << name;
  EXPECT_EQ(Items(Combo("cb_cpb_Production_Type")),
            (QStringList{Line(31), Line(32), Line(33), Line(34)}));
  EXPECT_EQ(Items(Combo("cb_cpfZel_Channel_Space_Freq2")), (QStringList{Line(8), Line(9)}));

  // A missing file leaves the captions as they were.
  const QString caption = Line(3);
  // The test directory holds no language file, so the reload logs an error to the plain sink and
  // must leave the shown captions alone.
  Services().programFolder = dir.path();
  page->UpdateLanguage(State().LanguageId);
  EXPECT_EQ(env.sink.plain.back(), u"Error: Language file not found.");
  EXPECT_EQ(Label("lb_codingFormat")->text(), caption);
}

// Help tags are 1-based indexes into the help titles: every nonzero tag must fall inside the title
// list and name a non-empty title, and more than 20 controls must carry one.
TEST_F(GeneralPageTest, EveryTaggedControlHasItsHelpEntry) {
  Open(FixtureKind::Basic);
  const auto help = zelLangPack().LoadHelpFile("general_hlp.l", State().LanguageId);
  ASSERT_TRUE(help);
  int tagged = 0;
  for (QWidget* widget : page->findChildren<QWidget*>()) {
    const int tag = widget->property("helpTag").toInt();
    if (tag == 0) continue;
    ++tagged;
    ASSERT_LE(static_cast<std::size_t>(tag), help->titles.size())
        << widget->objectName().toStdString();
    EXPECT_FALSE(help->titles[tag - 1].empty());
  }
  EXPECT_GT(tagged, 20);

  // A press on a control makes the window's help panel show that control's entry: title 11 for the
  // band label, and title and text 13 for the inventory edit.
  Press(Label("info_label5"));
  EXPECT_EQ(window->HelpPanel()->Title(), ToQString(help->titles[11]));
  Press(Edit("ed_cpbCns_Customer_Serial_Number_Str"));
  EXPECT_EQ(window->HelpPanel()->Title(), ToQString(help->titles[13]));
  EXPECT_EQ(window->HelpPanel()->Text(), ToQString(help->texts[13]));
}

// Print options are read from the current controls: the GSM fixture gives RIC item 3, and clicking
// the alert-by-folder box changes the reading at once, with no store in between.
TEST_F(GeneralPageTest, PrintOptionsAreReadFromTheControls) {
  Open(FixtureKind::Gsm);
  TGeneralPrintOptions options = page->GetPrintOptions();
  EXPECT_EQ(options.ricCountItem, 3);
  EXPECT_EQ(options.productionType, kGsm);
  EXPECT_EQ(options.alertByFolder, 0);
  Find<QCheckBox>(page, "ck_cpfFma_Pfc_Mpc_Alert_By_Folder")->click();
  EXPECT_EQ(page->GetPrintOptions().alertByFolder, 1);
}

// Inserted text is upper-cased just as typed text is, and the inventory edit keeps only 21 of 30
// characters.
TEST_F(GeneralPageTest, InventoryTextsAreUpperCaseAndBounded) {
  Open(FixtureKind::Basic);
  QLineEdit* board = Edit("ed_cpbR_Board_Inventory_No");
  board->insert("ab-12");
  EXPECT_EQ(board->text(), "AB-12") << "pasted text too";
  QLineEdit* inventory = Edit("ed_cpbCns_Customer_Serial_Number_Str");
  inventory->setText(QString(30, u'x'));
  EXPECT_EQ(inventory->text().size(), 21);
  // The test leaves the inventory field with a Tab before storing, and all 21 kept characters then
  // reach the fields.
  test::TabOutOf(inventory);
  CodeplugFields& fields = window->codeplug().fields;
  page->StoreToCodeplug(fields);
  EXPECT_EQ(TextOf(fields.cpbCns_Customer_Serial_Number_Str), std::string(21, 'x'));
}

}  // namespace
}  // namespace k7
