// Writes the seed movies of the movie_open fuzz target into the folder named on the command line:
// one small movie per codec, a few kilobytes each.

#include "MovieWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_movie_seeds <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    SaveBytes(folder + "raw.avi", WriteSolidMovie({.Codec = TTestCodec::Raw, .Width = 8, .Height = 6, .Frames = 3}));
    SaveBytes(folder + "mjpeg.avi", WriteSolidMovie({.Codec = TTestCodec::Mjpeg, .Width = 16, .Height = 16, .Frames = 3}));
    SaveBytes(folder + "mpeg4.avi",
              WriteSolidMovie({.Codec = TTestCodec::Mpeg4, .Width = 16, .Height = 16, .Frames = 6, .GroupOfPictures = 3, .BFrames = 1}));
    SaveBytes(folder + "streamed.avi",
              WriteSolidMovie({.Codec = TTestCodec::Mjpeg, .Width = 16, .Height = 8, .Frames = 2, .Streamed = true}));
    return 0;
}
