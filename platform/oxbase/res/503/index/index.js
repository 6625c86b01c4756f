// Navigation page of the video store: draws the channel tabs and hands the
// user's choices to the native side through the "navigation" object.
var navigation = null;
var state = { selected: -2, managed: false, shown: [] };

var allChannels = [
  { channelName: "精选", channelEName: "choice", channelId: "100", contentType: "", isTop: true,
    extendParams: { iType: "2" } },
  { channelName: "电视剧", channelEName: "tv", channelId: "101", contentType: "剧集",
    extendParams: { iType: "2", showShortVideo: "1", filtertype: "1" } },
  { channelName: "电影", channelEName: "movie", channelId: "102", contentType: "电影",
    extendParams: { iType: "2", filtertype: "1" } },
  { channelName: "综艺", channelEName: "variety", channelId: "103", contentType: "综艺",
    extendParams: { iType: "2" } },
  { channelName: "动漫", channelEName: "cartoon", channelId: "104", contentType: "动漫",
    extendParams: { iType: "2", RecommandType: "rec" } },
  { channelName: "直播", channelEName: "live", channelId: "105", contentType: "直播",
    extendParams: { iType: "1" } },
  { channelName: "游戏", channelEName: "game", channelId: "106", jumpUrl: "https://game.example.com/index.html",
    contentType: "游戏", extendParams: {} }
];

function defaultCustomChannels() {
  return allChannels.slice(0, 5);
}

function display() {
  state.managed = navigation.isUserManagedChannels();
  state.shown = state.managed ? defaultCustomChannels() : allChannels;
  navigation.displayChannels(defaultCustomChannels(), allChannels);
}

function onRegisterJavascriptInterface(nav) {
  navigation = nav;
}

function nativeReady() {
  if (navigation) display();
}

function selectAtIndex(index) {
  state.selected = index;
}

function reload() {
  if (navigation) display();
}

function updateManageState(managed) {
  state.managed = managed;
}

function updateUserManagedChannels(channels) {
  state.shown = channels;
}

function onLoginApp() {}

function onEvent(name, param, flag) {}

// A click on the tab at index.
function choose(index) {
  if (navigation) navigation.selectAtIndex(index);
}

// A click on the "all channels" entry.
function openAll() {
  if (navigation) navigation.openAllChannel();
}
