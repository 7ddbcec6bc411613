<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gbk" />
<title>LOL皮肤分享 - 英雄联盟 - 电玩巴士论坛 - Powered by Discuz!</title>
<meta name="keywords" content="LOL皮肤分享" />
<script type="text/javascript">var STYLEID = '4', STATICURL = 'static/', IMGDIR = 'static/image/common', VERHASH = 'Ed3', charset = 'gbk', discuz_uid = '0', cookiepre = 'tgbus_', cookiedomain = '', cookiepath = '/';</script>
<link rel="stylesheet" type="text/css" href="data/cache/style_4_common.css?Ed3" />
</head>
<body id="nv_forum" class="pg_forumdisplay">
<div id="pt" class="bm cl"><div class="z"><a href="./" class="nvhm" title="首页">电玩巴士论坛</a> <em>&rsaquo;</em> <a href="forum.php">论坛</a> <em>&rsaquo;</em> <a href="forum-242-1.html">LOL皮肤分享</a></div></div>
<div id="threadlist" class="tl bm bmw">
<div class="th"><table cellspacing="0" cellpadding="0"><tr><th colspan="2"><div class="tf">筛选: <a href="forum.php?mod=forumdisplay&amp;fid=242&amp;filter=author&amp;orderby=dateline" class="xi2">最新</a></div></th></tr></table></div>
<ul id="waterfall" class="ml waterfall cl">
<li style="width:227px;">
<div class="c cl">
<a title="薇恩 暗夜猎手 苍穹之光" class="z" href="forum.php?mod=viewthread&amp;tid=317990&amp;extra=page%3D2%26filter%3Dauthor"><img alt="薇恩 暗夜猎手 苍穹之光" src="data/attachment/forum/201502/27/vayne-light.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=317990&amp;extra=page%3D2" title="薇恩 暗夜猎手 苍穹之光">薇恩 暗夜猎手 苍穹之光</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>12</em></cite><a href="home.php?mod=space&amp;uid=7990">VN</a></div>
</li>
<li style="width:227px;">
<div class="c cl">
<a title="寒冰射手冰雪女神" class="z" href="forum.php?mod=viewthread&amp;tid=317962&amp;extra=page%3D2%26filter%3Dauthor"><img alt="寒冰射手冰雪女神" src="data/attachment/forum/201502/27/ashe-snow.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=317962&amp;extra=page%3D2" title="寒冰射手冰雪女神">寒冰射手冰雪女神</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>21</em></cite><a href="home.php?mod=space&amp;uid=7962">艾希</a></div>
</li>
<li style="width:227px;">
<div class="c cl">
<a title="麦林炮手龙骑士高清" class="z" href="forum.php?mod=viewthread&amp;tid=317940&amp;extra=page%3D2%26filter%3Dauthor"><img alt="麦林炮手龙骑士高清" src="data/attachment/forum/201502/26/tristana-dragon.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=317940&amp;extra=page%3D2" title="麦林炮手龙骑士高清">麦林炮手龙骑士高清</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>36</em></cite><a href="home.php?mod=space&amp;uid=7940">炮娘的炮台</a></div>
</li>
</ul>
</div>
<div class="pgs cl"><div class="pg"><strong>2</strong><a href="forum.php?mod=forumdisplay&amp;fid=242&amp;orderby=dateline&amp;filter=author&amp;orderby=dateline&amp;page=3" class="nxt">下一页</a></div></div>
<div id="ft" class="wp cl">Powered by <strong>Discuz! X2.5</strong> &copy; 2001-2015 电玩巴士</div>
</body>
</html>
