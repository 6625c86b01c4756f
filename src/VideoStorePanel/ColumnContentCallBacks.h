#pragma once
// What three content controls tell the column panel that owns them: the hot
// filter bar, the channel list and the guess-chase list. Their operations
// come with those controls; the panel implements them.

class IHotFilterPanelCallback {
 protected:
  ~IHotFilterPanelCallback() = default;
};

class IChannelListControlCallback {
 protected:
  ~IChannelListControlCallback() = default;
};

class IGuessChaseMovieListControlCallback {
 protected:
  ~IGuessChaseMovieListControlCallback() = default;
};
