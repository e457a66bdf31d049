#pragma once

// The asset pack's manifest: one line per picture or sound (or per numbered family of them).
//
//   NAME  SIZE  STYLE  [key=value ...]
//
// NAME may hold ranges "{a..b}"; a range written with leading zeros ("{001..099}") keeps that width.
// Several ranges expand as nested loops, the first range outermost. SIZE is "WxH" in pixels for a
// picture (.png) and "Ns" in seconds for a sound (.wav). STYLE names the drawing or synthesis rule;
// the keys refine it (cell=WxH, color=RRGGBB, ...). "#" starts a comment.
//
// Header-only so the generator and the pack's test read the manifest the same way.

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen {

struct ManifestEntry {
    std::string name;
    bool isSound = false;
    int width = 0;
    int height = 0;
    double seconds = 0.0;
    std::string style;
    std::map<std::string, std::string> args;
    // The numbers the name's ranges took for this member, in the order of the ranges.
    std::vector<int> numbers;
    int line = 0;

    std::string arg(const std::string& key, const std::string& fallback = "") const {
        auto it = args.find(key);
        return it == args.end() ? fallback : it->second;
    }
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> errors;  // "line N: what is wrong"
};

namespace manifest_detail {

inline bool parseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::atoi(s.c_str());
    return true;
}

// "WxH" with both parts positive.
inline bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 8192 &&
           h <= 8192;
}

inline bool parseSeconds(const std::string& s, double& out) {
    if (s.size() < 2 || s.back() != 's') return false;
    const std::string num = s.substr(0, s.size() - 1);
    char* end = nullptr;
    out = std::strtod(num.c_str(), &end);
    return end == num.c_str() + num.size() && out > 0.0 && out <= 60.0;
}

struct NamePart {
    std::string text;  // literal text before the range
    bool hasRange = false;
    int from = 0, to = 0, width = 0;
};

// Splits "a{1..3}b{01..02}" into literal and range parts; false on a malformed range.
inline bool splitName(const std::string& name, std::vector<NamePart>& parts, std::string& tail) {
    std::size_t pos = 0;
    while (true) {
        auto open = name.find('{', pos);
        if (open == std::string::npos) break;
        auto close = name.find('}', open);
        if (close == std::string::npos) return false;
        const std::string inner = name.substr(open + 1, close - open - 1);
        auto dots = inner.find("..");
        if (dots == std::string::npos) return false;
        NamePart part;
        part.text = name.substr(pos, open - pos);
        part.hasRange = true;
        const std::string a = inner.substr(0, dots), b = inner.substr(dots + 2);
        if (!parseInt(a, part.from) || !parseInt(b, part.to) || part.from > part.to) return false;
        part.width = (a.size() > 1 && a[0] == '0') ? static_cast<int>(a.size()) : 0;
        parts.push_back(part);
        pos = close + 1;
    }
    tail = name.substr(pos);
    return tail.find('}') == std::string::npos;
}

inline std::string padded(int n, int width) {
    std::string s = std::to_string(n);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

inline void expand(const std::vector<NamePart>& parts, const std::string& tail, std::size_t i,
                   std::string prefix, std::vector<int>& numbers, const ManifestEntry& proto,
                   std::vector<ManifestEntry>& out) {
    if (i == parts.size()) {
        ManifestEntry e = proto;
        e.name = prefix + tail;
        e.numbers = numbers;
        out.push_back(std::move(e));
        return;
    }
    for (int n = parts[i].from; n <= parts[i].to; ++n) {
        numbers.push_back(n);
        expand(parts, tail, i + 1, prefix + parts[i].text + padded(n, parts[i].width), numbers, proto, out);
        numbers.pop_back();
    }
}

inline bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace manifest_detail

inline Manifest parseManifest(const std::string& text) {
    using namespace manifest_detail;
    Manifest m;
    std::set<std::string> seen;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string name, size, style;
        if (!(words >> name)) continue;
        auto fail = [&](const std::string& why) {
            m.errors.push_back("line " + std::to_string(lineNo) + ": " + why + " (" + name + ")");
        };
        if (!(words >> size >> style)) {
            fail("expected NAME SIZE STYLE");
            continue;
        }
        ManifestEntry proto;
        proto.line = lineNo;
        proto.style = style;
        bool argsOk = true;
        for (std::string kv; words >> kv;) {
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) {
                argsOk = false;
                break;
            }
            proto.args[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        if (!argsOk) {
            fail("arguments must be key=value");
            continue;
        }
        if (endsWith(name, ".png")) {
            if (!parseSize(size, proto.width, proto.height)) {
                fail("a picture's size is WxH");
                continue;
            }
        } else if (endsWith(name, ".wav")) {
            proto.isSound = true;
            if (!parseSeconds(size, proto.seconds)) {
                fail("a sound's length is seconds, like 0.4s");
                continue;
            }
        } else {
            fail("names end in .png or .wav");
            continue;
        }
        std::vector<NamePart> parts;
        std::string tail;
        if (!splitName(name, parts, tail)) {
            fail("a range is written {from..to}");
            continue;
        }
        std::vector<ManifestEntry> members;
        std::vector<int> numbers;
        expand(parts, tail, 0, "", numbers, proto, members);
        for (auto& e : members) {
            if (!seen.insert(e.name).second) {
                fail("listed twice: " + e.name);
                continue;
            }
            m.entries.push_back(std::move(e));
        }
    }
    return m;
}

}  // namespace assetgen
