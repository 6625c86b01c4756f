#pragma once
// The play-site panel of the host's main module: a strip of a channel page
// that lays itself out for the page's poster column count. The host owns it
// and keeps it for the page's life.

struct IPlaySitePanel {
  // The page's poster column count, after each layout of the page.
  virtual void SetColumnCount(int nColumnCount) = 0;

 protected:
  ~IPlaySitePanel() = default;
};
