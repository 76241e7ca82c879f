/*
 * Supplies the text tests with a renderer on its default settings and short builders for Farsi and
 * English requests. GoogleTest constructs a new fixture for each test, so cache counters start
 * again every time.
 */
#pragma once

#include "engine/core/Runtime.h"
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

// A text renderer over the installed Noto fonts; the test is skipped where they are not.
class TextTest : public ::testing::Test {
protected:
    // Only the regular weights are required; a skip here keeps the test body from running.
    void SetUp() override {
        for (FontFace face : {FontFace::Latin, FontFace::Arabic}) {
            if (!renderer_.fonts().Has(face, FontWeight::Regular)) {
                GTEST_SKIP() << FontLibrary::FileName(face, FontWeight::Regular)
                             << " is not installed (Debian package fonts-noto-core)";
            }
        }
    }

    static TextRequest Farsi(std::string text, int boxWidth = 0, int fontSize = 48) {
        TextRequest request;
        request.text = std::move(text);
        request.direction = TextDirection::RightToLeft;
        request.fontSize = fontSize;
        request.boxWidth = boxWidth;
        return request;
    }

    static TextRequest English(std::string text, int boxWidth = 0, int fontSize = 48) {
        TextRequest request = Farsi(std::move(text), boxWidth, fontSize);
        request.direction = TextDirection::LeftToRight;
        return request;
    }

    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // renderer and outlives it.
    Runtime runtime_;
    TextRenderer renderer_;
};

}  // namespace engine::test
