// The song file tests' fixture.
#include "tests/composer/files/song_file_fixture.h"

#include <cstdlib>

#include "composer/engine/collection.h"
#include "composer/engine/song.h"
#include "tests/composer/files/song_test_util.h"

using namespace songloom;

// Gives each song file test the same start: the rich song, an empty collection and, through
// XDG_DATA_HOME, a Trash of its own; the recorded messages can be listed as text.
void SongFileTest::SetUp() {
  ::setenv("XDG_DATA_HOME", trash_home.Path().c_str(), 1);
  Song = MakeRichSong();
  Collection = CollectionType{};
}

void SongFileTest::TearDown() {
  ::unsetenv("XDG_DATA_HOME");
}

std::vector<std::string> SongFileTest::MessageTexts() const {
  std::vector<std::string> texts;
  for (const MsgRequest& m : messages.Messages) texts.push_back(m.Title + ": " + m.Text);
  return texts;
}
