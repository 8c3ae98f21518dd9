// The frame after a change of the interface language while the program runs looks as a
// fresh start in the new reading direction does: the program starts in English, turns to
// Arabic (the English tables, right to left) and back; after each turn every window of
// the frame (bars, bands, tab strips, trees, panes, forms), every tool-bar button and every
// item of a tree or tab strip stands where a start in that direction puts it, and each
// tree and tab strip draws the same picture.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "realinput/WalkSession.h"

namespace {

using vorla::test::MenuEntry;
using vorla::test::MenuState;
using vorla::test::ParseMenus;
using vorla::test::ProbeItem;
using vorla::test::ProbeNode;
using vorla::test::RealInputSession;

// A window of the frame (or a tool-bar button) where it stands in the frame, with the
// items it shows.
struct Placed {
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    std::vector<ProbeItem> items;
    bool picture = false;  // a tree, tab strip or splitter: its drawing is compared too
};

std::string Rect(int x, int y, int w, int h) {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
}

std::string Describe(const Placed& p) {
    std::string out = Rect(p.x, p.y, p.width, p.height);
    for (const ProbeItem& i : p.items)
        out += "\n    [" + i.text + " " + Rect(i.x, i.y, i.width, i.height) + "]";
    return out;
}

// The frame as its windows and buttons stand: each named by the path of types and ids
// from the frame down (the nth of its kind beside others of it), rectangles measured from
// the frame's corner.
struct FrameLook {
    std::map<std::string, Placed> parts;
    std::map<std::string, std::string> pictures;  // the crops of trees, tab strips and splitters, by part
    std::string focus;                             // the part with the keyboard
};

bool SameItems(const std::vector<ProbeItem>& a, const std::vector<ProbeItem>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].x != b[i].x || a[i].y != b[i].y || a[i].width != b[i].width ||
            a[i].height != b[i].height || a[i].selected != b[i].selected)
            return false;
    return true;
}

// What differs between the frame as turned and as started in that direction, one line a part.
std::string Differences(const FrameLook& turned, const FrameLook& fresh) {
    std::string out;
    for (const auto& [key, f] : fresh.parts) {
        const auto t = turned.parts.find(key);
        if (t == turned.parts.end()) {
            out += "missing after the turn: " + key + " " + Describe(f) + "\n";
            continue;
        }
        const Placed& p = t->second;
        if (p.x != f.x || p.y != f.y || p.width != f.width || p.height != f.height || !SameItems(p.items, f.items))
            out += "moved: " + key + "\n  turned " + Describe(p) + "\n  fresh  " + Describe(f) + "\n";
    }
    for (const auto& [key, p] : turned.parts)
        if (fresh.parts.count(key) == 0)
            out += "only after the turn: " + key + " " + Describe(p) + "\n";
    if (turned.focus != fresh.focus)
        out += "the keyboard in " + turned.focus + ", fresh in " + fresh.focus + "\n";
    for (const auto& [key, picture] : fresh.pictures) {
        const auto t = turned.pictures.find(key);
        if (t != turned.pictures.end() && t->second != picture)
            out += "drawn otherwise: " + key + "\n";
    }
    return out;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FrameTurn : public RealInputSession {
  protected:
    using RealInputSession::RealInputSession;

    // The frame's window as the probe lists it.
    static const ProbeNode* FrameOf(const std::vector<ProbeNode>& tree, const std::string& title) {
        for (const ProbeNode& n : tree)
            if (n.depth == 0 && n.visible && n.text.rfind(title, 0) == 0)
                return &n;
        return nullptr;
    }

    FrameLook Look(const std::string& shot) {
        FrameLook look;
        const std::vector<ProbeNode> tree = Tree();
        const ProbeNode* frame = FrameOf(tree, title_);
        if (frame == nullptr)
            return look;
        const int fx = frame->x, fy = frame->y;
        std::map<long, std::string> keys;
        std::map<std::string, int> seen;
        bool inside = false;
        for (const ProbeNode& n : tree) {
            if (n.depth == 0) {
                inside = &n == frame;
                if (inside)
                    keys[n.handle] = "frame";
                continue;
            }
            if (!inside || keys.count(n.parent) == 0 || !n.visible)
                continue;
            std::string key = keys[n.parent] + "/" + n.type + "#" + std::to_string(n.id);
            key += "." + std::to_string(seen[key]++);
            keys[n.handle] = key;
            if (n.focus)
                look.focus = key;
            Placed p{n.x - fx, n.y - fy, n.width, n.height, n.text, {}, false};
            for (ProbeItem i : n.items) {
                if (i.width > 0) {
                    i.x -= fx;
                    i.y -= fy;
                }
                p.items.push_back(i);
            }
            // (A splitter's picture is its panes with their bars and the highlight of the
            // pane that has the keyboard.)
            const std::string splitter = "Splitter";
            p.picture = n.cls == "tree" || n.cls == "tabstrip" ||
                        (n.type.size() >= splitter.size() &&
                         n.type.compare(n.type.size() - splitter.size(), splitter.size(), splitter) == 0);
            if (p.picture && n.width > 0 && n.height > 0) {
                const std::filesystem::path crop =
                    std::filesystem::path(shots_.empty() ? dir_.path().string() : shots_) /
                    (shot + "-part" + std::to_string(look.pictures.size()) + ".png");
                if (Query("crop " + std::to_string(n.x) + " " + std::to_string(n.y) + " " + std::to_string(n.width) +
                          " " + std::to_string(n.height) + " " + crop.string()) == "ok\n")
                    look.pictures[key] = ReadAll(crop);
            }
            look.parts[key] = std::move(p);
        }
        // The tool bars' buttons, in the order the bars list them.
        const MenuState menus = ParseMenus(Query("menus"));
        int index = 0;
        for (const MenuEntry& b : menus.tools)
            look.parts["button." + std::to_string(index++) + " " + b.text] =
                Placed{b.x - fx, b.y - fy, b.width, b.height, b.text, {}, false};
        Shot(shot);
        return look;
    }

    // The look once it holds still: two looks in a row the same.
    FrameLook SettledLook(const std::string& shot) {
        EXPECT_TRUE(WaitSettled()) << Query("tree");
        FrameLook last = Look(shot);
        for (int i = 0; i < 10; ++i) {
            FrameLook now = Look(shot);
            if (Differences(now, last).empty())
                return now;
            last = std::move(now);
        }
        return last;
    }

    void LooksAsAFreshStart(const std::string& program) {
        const std::string name = "frame-turn-" + program;
        // Fresh in each direction.
        ArabicOnEnglishTables("ARA R Arabic\n");
        StartClient();
        const FrameLook freshRtl = SettledLook(name + "-start-rtl");
        ASSERT_FALSE(freshRtl.parts.empty()) << Query("tree");
        StopClient();
        ArabicOnEnglishTables("ENG L English\nARA R Arabic\n");
        StartClient();
        const FrameLook freshLtr = SettledLook(name + "-start-ltr");
        ASSERT_FALSE(freshLtr.parts.empty()) << Query("tree");

        // The probe's "direction R" chooses the list's second language, "direction L" its first.
        struct Turn {
            const char* request;
            const FrameLook* fresh;
            const char* shot;
        };
        const Turn fromLtr[] = {{"direction R", &freshRtl, "-turned-rtl"},
                                {"direction L", &freshLtr, "-turned-ltr"},
                                {"direction R", &freshRtl, "-turned-rtl-again"},
                                {"direction L", &freshLtr, "-turned-ltr-again"}};
        Turns(name, fromLtr);
        StopClient();

        // Started right to left (as a login in that language starts it), then turned.
        ArabicOnEnglishTables("ARA R Arabic\nENG L English\n");
        StartClient();
        {
            SCOPED_TRACE("started right to left, English second");
            EXPECT_EQ(Differences(SettledLook(name + "-start-rtl-first"), freshRtl), "");
        }
        const Turn fromRtl[] = {{"direction R", &freshLtr, "-from-rtl-turned-ltr"},
                                {"direction L", &freshRtl, "-from-rtl-turned-rtl"}};
        Turns(name, fromRtl);
    }

    template <std::size_t N, typename T>
    void Turns(const std::string& name, const T (&turns)[N]) {
        for (const T& t : turns) {
            SCOPED_TRACE(std::string(t.request) + " (" + t.shot + ")");
            ASSERT_EQ(Query(t.request), "ok\n");
            const FrameLook turned = SettledLook(name + t.shot);
            EXPECT_EQ(Differences(turned, *t.fresh), "");
        }
    }
};

class CirculationFrameTurn : public FrameTurn {
  protected:
    CirculationFrameTurn() : FrameTurn("pelvo", "Circulation") {}
};
class CatalogFrameTurn : public FrameTurn {
  protected:
    CatalogFrameTurn() : FrameTurn("catalog", "Cataloguing") {}
};

class AcquisitionsFrameTurn : public FrameTurn {
  protected:
    AcquisitionsFrameTurn() : FrameTurn("murek", "Acquisitions") {}
};
class InterlibraryFrameTurn : public FrameTurn {
  protected:
    InterlibraryFrameTurn() : FrameTurn("norrel", "Interlibrary Loan") {}
};
class AdministrationFrameTurn : public FrameTurn {
  protected:
    AdministrationFrameTurn() : FrameTurn("vorlaadm", "Administration") {}
};

TEST_F(CirculationFrameTurn, LooksAsAFreshStart) { LooksAsAFreshStart("pelvo"); }
TEST_F(CatalogFrameTurn, LooksAsAFreshStart) { LooksAsAFreshStart("catalog"); }
TEST_F(AcquisitionsFrameTurn, LooksAsAFreshStart) { LooksAsAFreshStart("murek"); }
TEST_F(InterlibraryFrameTurn, LooksAsAFreshStart) { LooksAsAFreshStart("norrel"); }
TEST_F(AdministrationFrameTurn, LooksAsAFreshStart) { LooksAsAFreshStart("vorlaadm"); }

}  // namespace
