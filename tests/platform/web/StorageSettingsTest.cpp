/*
 * Checks that settings kept as one text item in a browser-like store survive a new settings
 * object, are written once per batch, and merge with what another tab wrote. The other half is
 * trouble: damaged, empty or oversized text is copied aside before defaults or the readable lines
 * take over, and a store that fails leaves the values in memory. MemoryStore stands for the
 * browser's storage, so tests plant text in its items, run StorageSettings over it and read the
 * items back. Value changes are followed through the trace and complaints through the log.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessServices.h"
#include "platform/headless/TraceWriter.h"
#include "platform/web/StorageSettings.h"

using web::MemoryStore;
using web::StorageSettings;

namespace {

// The log is built on the trace, so trace has to stay declared before it. GoogleTest makes a new
// fixture for each test, so no stored item carries over from one to the next.
class StorageSettingsTest : public ::testing::Test {
  protected:
    // Complaints only: set calls show up in trace.lines() and not here, which lets a test demand
    // an empty log after many writes.
    std::vector<std::string> logged() const { return log.lines(); }
    MemoryStore store;
    headless::TraceWriter trace;
    headless::TraceLog log{trace};
};

TEST_F(StorageSettingsTest, ValuesSurviveANewStoreInTheSettingsFileFormat) {
    {
        // This object is gone before the next one is made, so what the second reads can only have
        // come through the store.
        StorageSettings s(store, "primer.settings", log, trace);
        EXPECT_EQ(s.getInt("SELECTINGDEX"), 0);
        // 800/768 is 1.041666..., which has no short decimal form. The exact comparison below
        // therefore holds only if the text has enough digits to give back the same float.
        s.setFloat("HEIGHT", 800.0f / 768.0f);
        s.setInt("SELECTINGDEX", 43);
    }
    StorageSettings again(store, "primer.settings", log, trace);
    EXPECT_EQ(again.getFloat("HEIGHT"), 800.0f / 768.0f);
    EXPECT_EQ(again.getInt("SELECTINGDEX"), 43);
    engine::FileSettings::Values values;
    // An empty result from parse means it had nothing to complain of; the values themselves arrive
    // through the second argument.
    EXPECT_TRUE(engine::FileSettings::parse(store.items.at("primer.settings"), values).empty());
    EXPECT_EQ(values.size(), 2u);
    // The last trace line is still the last set: neither loading the item again nor reading values
    // adds a line.
    EXPECT_EQ(trace.lines().back(), "0.000 settings set SELECTINGDEX 43");
    EXPECT_TRUE(logged().empty());
    EXPECT_TRUE(again.persistent());
}

// Start-up's keys reach the storage in one write at the end of the batch; inside it the
// values read back and are traced at once.
TEST_F(StorageSettingsTest, BatchWritesTheItemOnceAtItsEnd) {
    StorageSettings s(store, "primer.settings", log, trace);
    {
        engine::Settings::Batch outer(s);
        s.setFloat("WIDTH", 1.25f);
        {
            // Batches nest. The end of this inner one must not write, as the missing item checked
            // after it shows; the outer one's end does.
            engine::Settings::Batch inner(s);
            s.setInt("ISPLAY", 2);
        }
        EXPECT_EQ(s.getInt("ISPLAY"), 2);
        EXPECT_EQ(trace.lines().back(), "0.000 settings set ISPLAY 2");
        EXPECT_FALSE(store.items.count("primer.settings")) << "nothing written inside the batch";
    }
    engine::FileSettings::Values values;
    ASSERT_TRUE(engine::FileSettings::parse(store.items.at("primer.settings"), values).empty());
    EXPECT_EQ(values.size(), 2u);
}

// Two tabs share the item: a write lays only its own changed keys over what is stored,
// and another tab's write (its storage event) freshens this one's view, unsaved keys kept.
TEST_F(StorageSettingsTest, TwoTabsKeepEachOthersKeys) {
    const std::string item = "primer.settings";
    StorageSettings tab(store, item, log, trace);
    tab.setInt("ISPLAY", 2);
    // setByOther changes the item and also tells this tab, unlike the direct assignment to
    // store.items further down, which changes it silently.
    store.setByOther(item, "ISPLAY int 2\nSELECTINGDEX int 8\n");
    EXPECT_EQ(tab.getInt("SELECTINGDEX"), 8) << "the other tab's write is seen";
    tab.setInt("ISPLAY", 1);
    EXPECT_EQ(store.items.at(item), "# primer settings\nISPLAY int 1\nSELECTINGDEX int 8\n");
    // Before its event has come, a write still keeps what the other tab stored, and a key
    // this tab wrote earlier is not written again over the other's newer value.
    store.items[item] = "ISPLAY int 0\nSELECTINGDEX int 12\n";
    // This tab last set ISPLAY to 1, but that was saved already, so the stored 0 wins. Only WIDTH
    // is laid over the text, and the 12 stays too.
    tab.setFloat("WIDTH", 1.25f);
    EXPECT_EQ(store.items.at(item),
              "# primer settings\nISPLAY int 0\nSELECTINGDEX int 12\nWIDTH float 1.25\n");
    // The write also took the other tab's values into this tab's view: it held 1 before and reads
    // 0 now.
    EXPECT_EQ(tab.getInt("ISPLAY"), 0);
    {
        engine::Settings::Batch batch(tab);
        tab.setInt("SELECTINGDEX", 3);
        // SELECTINGDEX 3 is still waiting for the batch to end, so it outlives the incoming 8.
        // WIDTH was saved earlier and is absent from the new text, so it falls back to 0.
        store.setByOther(item, "ISPLAY int 1\nSELECTINGDEX int 8\n");
        EXPECT_EQ(tab.getInt("SELECTINGDEX"), 3) << "this tab's unsaved key stays";
        EXPECT_EQ(tab.getInt("ISPLAY"), 1);
        EXPECT_EQ(tab.getFloat("WIDTH"), 0.0f) << "the other tab's item, whole";
    }
    // The batch's end lays the waiting 3 over the other tab's 8 and leaves its ISPLAY 1 alone.
    EXPECT_EQ(store.items.at(item), "# primer settings\nISPLAY int 1\nSELECTINGDEX int 3\n");
    EXPECT_TRUE(logged().empty());
}

TEST_F(StorageSettingsTest, DamagedItemKeepsEveryReadableLineAndCopiesNeverOverwrite) {
    const std::string damaged = "WIDTH float 1.25\nSELECTINGDEX int eight\nISPLAY int 1\n";
    // The first copy's name is taken beforehand, so the new copy has to move on to number 2 and
    // not replace this one.
    store.items["primer.settings.damaged-1"] = "an earlier copy";
    store.items["primer.settings"] = damaged;
    // Loading alone does the whole repair: the copy, the rewritten item and the log lines are all
    // there without any set call.
    StorageSettings s(store, "primer.settings", log, trace);
    EXPECT_EQ(s.getFloat("WIDTH"), 1.25f);
    EXPECT_EQ(s.getInt("ISPLAY"), 1);
    // The dropped line leaves its key unset, and an unset integer reads as 0.
    EXPECT_EQ(s.getInt("SELECTINGDEX"), 0);
    EXPECT_EQ(store.items.at("primer.settings.damaged-1"), "an earlier copy");
    EXPECT_EQ(store.items.at("primer.settings.damaged-2"), damaged);
    EXPECT_EQ(store.items.at("primer.settings").find("eight"), std::string::npos)
        << "the readable lines are written back at once";
    // Each dropped line is named with its number and text, then one line sums up. Of three lines
    // here, two are kept and one, the \"eight\", is dropped.
    EXPECT_EQ(logged(),
              (std::vector<std::string>{
                  "settings item primer.settings: line 2 dropped: \"SELECTINGDEX int eight\"",
                  "settings item primer.settings is damaged: 2 keys kept, 1 lines "
                  "dropped; the item as it was is kept as primer.settings.damaged-2"}));
}

TEST_F(StorageSettingsTest, EmptyOrOversizedItemStartsWithDefaults) {
    // One byte over the limit is the smallest text that counts as oversized.
    const std::string huge(engine::FileSettings::kMaxBytes + 1, 'x');
    for (const std::string& text : {std::string(), huge}) {
        // The size names the case in a failure message, where the huge text itself would flood it.
        SCOPED_TRACE(text.size());
        // Each text gets its own store, log and trace, so the copy is number 1 and the log has one
        // line both times.
        MemoryStore fresh;
        fresh.items["s"] = text;
        headless::TraceWriter t;
        headless::TraceLog l{t};
        StorageSettings s(fresh, "s", l, t);
        EXPECT_EQ(s.getInt("ISPLAY"), 0);
        // An assertion that stops the test, because the next line indexes the first entry.
        ASSERT_EQ(l.lines().size(), 1u);
        EXPECT_NE(l.lines()[0].find("starting with defaults"), std::string::npos) << l.lines()[0];
        EXPECT_EQ(fresh.items.at("s.damaged-1"), text);
    }
}

// A storage the browser switched off, or one that is full: the values live in memory for
// the run, one line says so, and nothing else is tried on the storage.
TEST_F(StorageSettingsTest, FailingStorageKeepsValuesInMemoryWithOneLine) {
    struct Case {
        const char* name;
        // An empty error means that call works. The \"full\" case reads well and fails only when
        // something is written; the \"off\" case fails on both.
        std::string readError, writeError;
        const char* line;
    };
    for (const Case& c : {Case{"off", "SecurityError", "SecurityError",
                               "settings: browser storage unavailable (SecurityError); settings "
                               "are kept in memory for this run"},
                          Case{"full", "", "QuotaExceededError",
                               "settings: browser storage cannot be written (QuotaExceededError); "
                               "settings are kept in memory for this run"}}) {
        SCOPED_TRACE(c.name);
        MemoryStore failing;
        failing.readError = c.readError;
        failing.writeError = c.writeError;
        headless::TraceWriter t;
        headless::TraceLog l{t};
        StorageSettings s(failing, "s", l, t);
        s.setFloat("WIDTH", 0.78125f);
        s.setInt("ISPLAY", 2);
        // A third set after the storage has failed: the newest value must win in memory, and the
        // log must still hold a single line.
        s.setInt("ISPLAY", 1);
        EXPECT_EQ(s.getFloat("WIDTH"), 0.78125f);
        EXPECT_EQ(s.getInt("ISPLAY"), 1);
        EXPECT_FALSE(s.persistent());
        EXPECT_EQ(l.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(t.lines().back(), "0.000 settings set ISPLAY 1") << "writes are still traced";
    }
}

}  // namespace
