<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutWindow</name>
    <message>
        <source>关于 Quillmark</source>
        <translation>About QuillMark</translation>
    </message>
    <message>
        <source>  关于 Quillmark</source>
        <translation>  About QuillMark</translation>
    </message>
    <message>
        <source>QuillMark 3.2  英雄联盟皮肤挂载工具
本软件仅提供挂载服务，皮肤文件请玩家自行下载。</source>
        <translation>QuillMark 3.2  Skin mounter for League of Legends
QuillMark only mounts skins; please download skin files yourself.</translation>
    </message>
    <message>
        <source>访问QuillMark官方网站</source>
        <translation>Visit the QuillMark website</translation>
    </message>
</context>
<context>
    <name>ChangeJournal</name>
    <message numerus="yes">
        <source>%n 项更改的类型「%1」无法识别</source>
        <translation>
            <numerusform>%n change is of an unknown kind “%1”</numerusform>
            <numerusform>%n changes are of an unknown kind “%1”</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项更改不属于任何一次操作</source>
        <translation>
            <numerusform>%n change belongs to no action</numerusform>
            <numerusform>%n changes belong to no action</numerusform>
        </translation>
    </message>
    <message>
        <source>未完成的更改 #%1（%2「%3」）所对应的记录已不存在</source>
        <translation>the record of the unfinished change #%1 (%2 “%3”) is gone</translation>
    </message>
    <message>
        <source>缺少表 %1</source>
        <translation>table %1 is missing</translation>
    </message>
    <message>
        <source>表 %1 缺少列 %2</source>
        <translation>table %1 lacks the columns %2</translation>
    </message>
</context>
<context>
    <name>ClearAll</name>
    <message>
        <source>一键清除操作完成。<byte value="xd"/>
总共需要被删除%1个皮肤，删除成功%2个，删除失败%3个<byte value="xd"/>
以下是删除成功的皮肤明细：<byte value="xd"/>
%4<byte value="xd"/>
以下是删除失败的皮肤明细：<byte value="xd"/>
%5</source>
        <translation>Clear all finished.<byte value="xd"/>
Skins to remove: %1, removed: %2, failed: %3<byte value="xd"/>
Removed skins:<byte value="xd"/>
%4<byte value="xd"/>
Skins that could not be removed:<byte value="xd"/>
%5</translation>
    </message>
</context>
<context>
    <name>CloseFlow</name>
    <message>
        <source>QuillMark皮肤挂载</source>
        <translation>QuillMark skin mounter</translation>
    </message>
    <message>
        <source>本程序已隐藏至托盘图标，双击即可显示。</source>
        <translation>QuillMark is hidden in the tray. Double-click its icon to show it.</translation>
    </message>
</context>
<context>
    <name>CloseQuestionWindow</name>
    <message>
        <source>询问</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>请确认是否关闭本程序或最小化到托盘图标？</source>
        <translation>Close QuillMark or minimize it to the tray?</translation>
    </message>
    <message>
        <source>最小化(&amp;M)</source>
        <translation>&amp;Minimize</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>取消(&amp;N)</source>
        <translation>Ca&amp;ncel</translation>
    </message>
    <message>
        <source>记住我的选择，不再弹出提示（偏好设置中可以重新设置）</source>
        <translation>Remember my choice (change it in Preferences)</translation>
    </message>
</context>
<context>
    <name>DesktopFallback</name>
    <message>
        <source>没有找到可以打开此网址的浏览器，请复制网址后在浏览器中打开：</source>
        <translation>No browser was found to open this address. Copy it and open it in a browser:</translation>
    </message>
    <message>
        <source>没有找到可以打开此文件夹的文件管理器，文件夹位置：</source>
        <translation>No file manager was found to open this folder. The folder is:</translation>
    </message>
    <message>
        <source>没有找到可以显示此文件的文件管理器，文件位置：</source>
        <translation>No file manager was found to show this file. The file is:</translation>
    </message>
</context>
<context>
    <name>DonationWindow</name>
    <message>
        <source>捐赠-QuillMark</source>
        <translation>Donate - QuillMark</translation>
    </message>
    <message>
        <source>为了将软件做的更好，我们需要您的支持，你可以点击右上角关闭按钮来关闭此页面。</source>
        <translation>Help us make QuillMark better with your support. Close this page with the button at the top right.</translation>
    </message>
    <message>
        <source>手机支付宝APP扫码</source>
        <translation>Scan with the Alipay app</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>无法加载引擎库 %1：文件不存在（%2）</source>
        <translation>Cannot load the engine library %1: the file does not exist (%2)</translation>
    </message>
    <message>
        <source>无法加载引擎库 %1：%2</source>
        <translation>Cannot load the engine library %1: %2</translation>
    </message>
    <message>
        <source>引擎库 %1 缺少导出函数 %2</source>
        <translation>The engine library %1 lacks the function %2</translation>
    </message>
</context>
<context>
    <name>EntryEditorDialog</name>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>英雄名称：</source>
        <translation>Hero name:</translation>
    </message>
    <message>
        <source>皮肤状态：</source>
        <translation>Skin status:</translation>
    </message>
    <message>
        <source>挂载时间：</source>
        <translation>Mounted on:</translation>
    </message>
    <message>
        <source>文件路径：</source>
        <translation>File path:</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>* 黑字即可编辑，灰字即不可编辑。</source>
        <translation>* Black text can be edited, grey text cannot.</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>游戏Game文件夹所在的磁盘空间不足，需要 %1 MB，可用 %2 MB</source>
        <translation>Not enough space on the disk of the game's Game folder: %1 MB needed, %2 MB free</translation>
    </message>
    <message>
        <source>程序文件夹所在的磁盘空间不足，需要 %1 MB，可用 %2 MB</source>
        <translation>Not enough space on the disk of the program folder: %1 MB needed, %2 MB free</translation>
    </message>
    <message>
        <source>暂存区空间不足，需要 %1 MB</source>
        <translation>Not enough space in the holding folder: %1 MB needed</translation>
    </message>
    <message>
        <source>文件夹是只读的：%1</source>
        <translation>The folder is read-only: %1</translation>
    </message>
    <message>
        <source>文件是只读的：%1</source>
        <translation>The file is read-only: %1</translation>
    </message>
    <message>
        <source>没有权限写入：%1</source>
        <translation>No permission to write: %1</translation>
    </message>
    <message>
        <source>文件正被其他程序使用（游戏是否正在运行？）</source>
        <translation>The file is in use by another program (is the game running?)</translation>
    </message>
    <message>
        <source>文件名无法使用：%1</source>
        <translation>The file name cannot be used: %1</translation>
    </message>
</context>
<context>
    <name>GameFolder</name>
    <message>
        <source>计算机中未检测到英雄联盟存在，请手动搜索。</source>
        <translation>League of Legends was not found on this computer. Please locate it yourself.</translation>
    </message>
    <message>
        <source>请选择路径带有「英雄联盟」的目录。</source>
        <translation>Choose the folder whose path contains “英雄联盟”.</translation>
    </message>
    <message>
        <source>游戏路径选择错误，程序被强制关闭。</source>
        <translation>That is not the game folder. The program will now close.</translation>
    </message>
    <message>
        <source>未设置英雄联盟游戏目录，请先在「偏好设置」→「路径设置」中选择游戏路径。</source>
        <translation>No game folder is set. Choose it first under “Preferences” → “Paths”.</translation>
    </message>
</context>
<context>
    <name>HistoryText</name>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>等%1个</source>
        <translation> and others (%1 in all)</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>Unfinished</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>启动时已撤回</source>
        <translation>Rolled back at start</translation>
    </message>
    <message>
        <source>启动时已完成</source>
        <translation>Finished at start</translation>
    </message>
    <message>
        <source>部分失败</source>
        <translation>Partly failed</translation>
    </message>
    <message>
        <source>（撤销了 #%1）</source>
        <translation> (undid #%1)</translation>
    </message>
    <message>
        <source>，已被 #%1 撤销</source>
        <translation>, undone by #%1</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>停用</source>
        <translation>Disable</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>撤销上一次更改</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>回到所选更改之前</source>
        <translation>Go back to before the selected change</translation>
    </message>
    <message>
        <source>清空暂存区</source>
        <translation>Empty the holding area</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>皮肤</source>
        <translation>Skins</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>删除的皮肤会先暂存在运行目录的 Holding 文件夹中，以便撤销删除。暂存区现占 %1 MB，上限 %2 MB（可在偏好设置的基本设置中修改），超出时最早暂存的先被清掉；清空暂存区后，这些删除就不能再撤销了。</source>
        <translation>Removed skins are first kept in the Holding folder of the program folder so a removal can be undone. The holding area now takes %1 MB of at most %2 MB (change the limit under Preferences, General); when it is full, the oldest are dropped first. After the holding area is emptied, those removals cannot be undone.</translation>
    </message>
    <message>
        <source>撤销未能全部完成：</source>
        <translation>The undo was not fully completed: </translation>
    </message>
    <message>
        <source>要撤销这项更改及其后的所有更改吗？</source>
        <translation>Undo this change and every change after it?</translation>
    </message>
    <message>
        <source>清空暂存区后，已删除的皮肤将无法再恢复。确定清空吗？</source>
        <translation>Once the holding area is emptied, removed skins cannot be restored. Empty it?</translation>
    </message>
    <message>
        <source>历史记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>正在撤销，请稍候…</source>
        <translation>Undoing, please wait…</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>这项更改没有完成任何操作，无需撤销。</source>
        <translation>This change did nothing, so there is nothing to undo.</translation>
    </message>
    <message>
        <source>没有可以撤销的更改。</source>
        <translation>There is no change to undo.</translation>
    </message>
</context>
<context>
    <name>JobProgressStrip</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在取消，当前项目完成后停止……</source>
        <translation>Cancelling; stopping after the current item…</translation>
    </message>
    <message>
        <source>第 %1/%2 个：%3</source>
        <translation>Item %1 of %2: %3</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>游戏「英雄联盟」运行成功。</source>
        <translation>League of Legends started.</translation>
    </message>
    <message>
        <source>未在本机检测到腾讯游戏平台，请手动搜索。</source>
        <translation>Tencent Game Platform was not found on this computer. Please locate it yourself.</translation>
    </message>
    <message>
        <source>腾讯游戏平台路径错误，无法打开。</source>
        <translation>The Tencent Game Platform path is wrong; it cannot be opened.</translation>
    </message>
    <message>
        <source>游戏插件「腾讯游戏平台」运行成功。</source>
        <translation>Tencent Game Platform started.</translation>
    </message>
    <message>
        <source>请手动搜索盒子目录。</source>
        <translation>Please locate the Duowan Box folder yourself.</translation>
    </message>
    <message>
        <source>多玩盒子路径错误，无法打开。</source>
        <translation>The Duowan Box path is wrong; it cannot be opened.</translation>
    </message>
    <message>
        <source>游戏插件「多玩盒子」运行成功。</source>
        <translation>Duowan Box started.</translation>
    </message>
    <message>
        <source>本功能所使用皮肤资源均来自互联网，使用手动挂载原理，不封号。</source>
        <translation>All skins used by this feature come from the internet and are mounted by hand, so your account is safe.</translation>
    </message>
    <message>
        <source>问题：挂载皮肤后若在进入游戏时弹出「缺失某某英雄配置文件」。<byte value="xd"/>
解决方法：请删除相关英雄的皮肤即可解决，若还无法解决，请清除所有皮肤然后在「修复中心」中进行还原ClientZip.txt操作。</source>
        <translation>Problem: after mounting skins, the game says a hero&apos;s configuration file is missing.<byte value="xd"/>
Solution: remove that hero&apos;s skins. If that does not help, clear all skins, then restore ClientZip.txt in the “Repair Center”.</translation>
    </message>
    <message>
        <source>请选择路径带有「TGP」字样的目录</source>
        <translation>Choose the folder whose path contains “TGP”</translation>
    </message>
    <message>
        <source>请选择路径带有「多玩英雄联盟盒子」字样的目录</source>
        <translation>Choose the folder whose path contains “多玩英雄联盟盒子”</translation>
    </message>
    <message>
        <source>未找到游戏程序 %1，请在偏好设置中检查游戏路径。</source>
        <translation>The game program %1 was not found. Check the game path in Preferences.</translation>
    </message>
    <message>
        <source>无法启动 %1。</source>
        <translation>Could not start %1.</translation>
    </message>
</context>
<context>
    <name>LibraryArt</name>
    <message>
        <source>英雄联盟皮肤挂载工具</source>
        <translation>Skin mounter for League of Legends</translation>
    </message>
    <message>
        <source>挂载 · 启停 · 备份 · 修复</source>
        <translation>Mount · Enable · Back up · Repair</translation>
    </message>
    <message>
        <source>挂载皮肤</source>
        <translation>Mount skins</translation>
    </message>
    <message>
        <source>皮肤列表</source>
        <translation>Skin list</translation>
    </message>
    <message>
        <source>启动游戏</source>
        <translation>Play</translation>
    </message>
</context>
<context>
    <name>LibraryTexts</name>
    <message>
        <source>共%1条，选中%2条</source>
        <translation>%1 in all, %2 selected</translation>
    </message>
    <message>
        <source>引擎反馈结果</source>
        <translation>Engine report</translation>
    </message>
    <message>
        <source>QuillMark正在运行,请勿重复开启。</source>
        <translation>QuillMark is already running; do not start it twice.</translation>
    </message>
    <message>
        <source>文件不存在。</source>
        <translation> does not exist.</translation>
    </message>
    <message>
        <source>检测到360进程，可能会影响本程序的使用。</source>
        <translation>360 security is running and may interfere with QuillMark.</translation>
    </message>
    <message>
        <source>皮肤记录文件 %1 无法读取，已改名保存为 %2，皮肤列表将从空列表开始。</source>
        <translation>The skin record file %1 cannot be read. It was renamed to %2 and the skin list starts empty.</translation>
    </message>
    <message>
        <source>请选择要打开的ZIP皮肤资源文件</source>
        <translation>Choose the ZIP skin archives to mount</translation>
    </message>
    <message>
        <source>ZIP皮肤资源文件 (*.zip)</source>
        <translation>ZIP skin archives (*.zip)</translation>
    </message>
    <message>
        <source>是否删除你选中的皮肤。</source>
        <translation>Remove the selected skins?</translation>
    </message>
    <message>
        <source>你未挂载任何皮肤，不需要一键清除。</source>
        <translation>No skins are mounted; there is nothing to clear.</translation>
    </message>
    <message>
        <source>请确认是否进行一键清除，建议事先备份皮肤文件。</source>
        <translation>Clear all skins? Backing them up first is recommended.</translation>
    </message>
    <message>
        <source>你未挂载任何皮肤，无法进行一键备份。</source>
        <translation>No skins are mounted; there is nothing to back up.</translation>
    </message>
    <message>
        <source>请确认是否进行一键备份。</source>
        <translation>Back up all skins?</translation>
    </message>
    <message>
        <source>请选择备份文件保存目录。</source>
        <translation>Choose the folder for the backup.</translation>
    </message>
    <message>
        <source>你选择的目录不可用，请重试。</source>
        <translation>That folder cannot be used. Please try again.</translation>
    </message>
    <message>
        <source>请选择单独一个项目编辑。</source>
        <translation>Select exactly one item to edit.</translation>
    </message>
    <message>
        <source>编辑框不得为空。</source>
        <translation>The box must not be empty.</translation>
    </message>
    <message>
        <source>信息修改成功。</source>
        <translation>Changes saved.</translation>
    </message>
    <message>
        <source>文件存在正常</source>
        <translation>File is present</translation>
    </message>
    <message>
        <source>文件不存在，建议删除</source>
        <translation>File is missing; removing it is recommended</translation>
    </message>
    <message>
        <source>正在删除</source>
        <translation>Removing</translation>
    </message>
    <message>
        <source>正在备份</source>
        <translation>Backing up</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Removed</translation>
    </message>
    <message>
        <source>备份成功</source>
        <translation>Backed up</translation>
    </message>
</context>
<context>
    <name>LibraryWindow</name>
    <message>
        <source>本软件仅提供挂载服务，不提供下载皮肤服务，请玩家自行下载皮肤zip文件进行挂载。<byte value="xd"/>
</source>
        <translation>Download skin ZIP files yourself; QuillMark mounts them.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>捐赠我们</source>
        <translation>Donate</translation>
    </message>
    <message>
        <source>反馈QQ群</source>
        <translation>QQ group</translation>
    </message>
    <message>
        <source>挂载皮肤</source>
        <translation>Mount skins</translation>
    </message>
    <message>
        <source>皮肤列表</source>
        <translation>Skin list</translation>
    </message>
    <message>
        <source>点击打开「QuillMark皮肤搜索小工具」</source>
        <translation>Open the “QuillMark skin search tool”</translation>
    </message>
    <message>
        <source>点击打开「QuillMark地图语音管理器」</source>
        <translation>Open the “QuillMark map and voice manager”</translation>
    </message>
    <message>
        <source>点击打开「QuillMark周免皮肤小助手」</source>
        <translation>Open the “QuillMark weekly skin assistant”</translation>
    </message>
    <message>
        <source>游戏启动快捷区</source>
        <translation>Quick launch</translation>
    </message>
    <message>
        <source>版本提示标签</source>
        <translation>Version label</translation>
    </message>
    <message>
        <source>游戏提示缺失配置文件？</source>
        <translation>Game says a configuration file is missing?</translation>
    </message>
    <message>
        <source>搜索英雄名或文件名</source>
        <translation>Search hero or file name</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>空空如也，快去挂载皮肤吧</source>
        <translation>Nothing here yet. Go mount some skins!</translation>
    </message>
    <message>
        <source>共0条，已选中0条</source>
        <translation>0 in all, 0 selected</translation>
    </message>
    <message>
        <source>查看ClientZips.txt</source>
        <translation>View ClientZips.txt</translation>
    </message>
    <message>
        <source>修复中心</source>
        <translation>Repair Center</translation>
    </message>
    <message>
        <source>一键备份</source>
        <translation>Back up all</translation>
    </message>
    <message>
        <source>一键清除</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>反馈信息</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>查看弹窗</source>
        <translation>Show notice</translation>
    </message>
    <message>
        <source>使用教程</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>关于QuillMark</source>
        <translation>About QuillMark</translation>
    </message>
    <message>
        <source>历史记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>英雄联盟</source>
        <translation>League of Legends</translation>
    </message>
    <message>
        <source>腾讯游戏平台</source>
        <translation>Tencent Game Platform</translation>
    </message>
    <message>
        <source>多玩盒子</source>
        <translation>Duowan Box</translation>
    </message>
    <message>
        <source>皮肤方案</source>
        <translation>Skin sets</translation>
    </message>
    <message>
        <source>英雄衣橱</source>
        <translation>Hero wardrobe</translation>
    </message>
    <message>
        <source>只能挂载后缀名为zip的皮肤文件，地图（.map）和语音（.sou）请交给地图语音管理器。以下文件未挂载：
</source>
        <translation>Only skin files ending in .zip can be mounted; maps (.map) and voices (.sou) go to the map and voice manager. These files were not mounted:
</translation>
    </message>
    <message>
        <source>以下文件不是ZIP皮肤文件，未挂载（地图和语音请单独拖入）：
</source>
        <translation>These files are not ZIP skins and were not mounted (drop maps and voices on their own):
</translation>
    </message>
</context>
<context>
    <name>ListBehaviour</name>
    <message>
        <source>启/停</source>
        <translation>On/Off</translation>
    </message>
</context>
<context>
    <name>ListJob</name>
    <message>
        <source><byte value="xd"/>
操作已取消，以下项目未处理：<byte value="xd"/>
</source>
        <translation><byte value="xd"/>
Cancelled. These items were not processed:<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>MapPack</name>
    <message>
        <source>地图包挂载失败：</source>
        <translation>Map pack not mounted: </translation>
    </message>
    <message>
        <source>未做任何更改。</source>
        <translation> Nothing was changed.</translation>
    </message>
    <message>
        <source>地图包复制失败：无法把「</source>
        <translation>Map pack not copied: cannot copy “</translation>
    </message>
    <message>
        <source>」复制到「</source>
        <translation>” to “</translation>
    </message>
    <message>
        <source>」。</source>
        <translation>”.</translation>
    </message>
    <message>
        <source>地图包挂载失败：无法写入「</source>
        <translation>Map pack not mounted: cannot write “</translation>
    </message>
    <message>
        <source>地图包挂载失败：引擎未能把「</source>
        <translation>Map pack not mounted: the engine could not add “</translation>
    </message>
    <message>
        <source>」加入游戏的压缩包列表。</source>
        <translation>” to the game&apos;s archive list.</translation>
    </message>
    <message>
        <source>地图包已放入游戏，但无法把名称写入「</source>
        <translation>The map pack is in the game, but its name could not be written to “</translation>
    </message>
    <message>
        <source>清除地图包失败：引擎未能从游戏中移除「</source>
        <translation>Map pack not removed: the engine could not take “</translation>
    </message>
    <message>
        <source>」。请关闭游戏后重试。</source>
        <translation>” out of the game. Close the game and try again.</translation>
    </message>
</context>
<context>
    <name>MountFailure</name>
    <message>
        <source>已挂载同名皮肤「%1」（%2）。<byte value="xd"/>
是否用新文件替换它？暂存区的大小上限容不下旧皮肤，替换后无法撤销。</source>
        <translation>A skin named “%1” is already mounted (%2).<byte value="xd"/>
Replace it with the new file? The holding folder's size cap cannot keep the old skin, so this cannot be undone.</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>文件无法读取：%1</source>
        <translation>The file cannot be read: %1</translation>
    </message>
    <message>
        <source>不是可读取的ZIP压缩文件（文件已损坏或并非皮肤压缩包）</source>
        <translation>Not a readable ZIP file (the file is damaged or is not a skin archive)</translation>
    </message>
    <message>
        <source>压缩包内没有任何文件</source>
        <translation>The archive holds no files</translation>
    </message>
    <message>
        <source>游戏Game文件夹中已有同名文件（不是QuillMark挂载的皮肤），未覆盖</source>
        <translation>The Game folder already holds a file of that name (not a skin QuillMark mounted); it was not overwritten</translation>
    </message>
    <message>
        <source>磁盘空间不足：需要 %1 MB，仅剩 %2 MB</source>
        <translation>Not enough disk space: %1 MB needed, only %2 MB free</translation>
    </message>
    <message>
        <source>游戏目录中找不到Game文件夹</source>
        <translation>The game folder has no Game folder</translation>
    </message>
    <message>
        <source>挂载引擎未能写入游戏文件夹（请检查文件夹权限）</source>
        <translation>The mounting engine could not write to the game folder (check the folder&apos;s permissions)</translation>
    </message>
    <message>
        <source>挂载引擎无法加载，没有挂载任何皮肤。<byte value="xd"/>
原因：%1</source>
        <translation>The mounting engine cannot be loaded; no skins were mounted.<byte value="xd"/>
Reason: %1</translation>
    </message>
    <message>
        <source>同名皮肤已挂载，未替换</source>
        <translation>A skin of that name is already mounted; it was not replaced</translation>
    </message>
    <message>
        <source>已挂载同名皮肤「%1」（%2）。<byte value="xd"/>
是否用新文件替换它？旧皮肤会保留在历史记录中，可随时撤销。</source>
        <translation>A skin named “%1” is already mounted (%2).<byte value="xd"/>
Replace it with the new file? The old skin stays in the history, so you can undo this at any time.</translation>
    </message>
</context>
<context>
    <name>MountRecord</name>
    <message>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>停用</source>
        <translation>Disabled</translation>
    </message>
</context>
<context>
    <name>MountRun</name>
    <message>
        <source>共挂载%1个皮肤文件，挂载成功%2个，挂载失败%3个。<byte value="xd"/>
以下为挂载成功的皮肤明细：<byte value="xd"/>
%4<byte value="xd"/>
以下为挂载失败的皮肤明细：<byte value="xd"/>
%5</source>
        <translation>Mounted %1 skin files: %2 succeeded, %3 failed.<byte value="xd"/>
Mounted skins:<byte value="xd"/>
%4<byte value="xd"/>
Skins that could not be mounted:<byte value="xd"/>
%5</translation>
    </message>
    <message>
        <source>成功挂载%1个皮肤，详情请自行查看。</source>
        <translation>Mounted %1 skins. See the report for details.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
以下%1个皮肤已挂载同名皮肤，按你的选择未替换（跳过）：<byte value="xd"/>
%2</source>
        <translation><byte value="xd"/>
Skipped %1 skin(s): a skin of the same name is mounted and you chose to keep it:<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>MountedSkinModel</name>
    <message>
        <source>英雄名</source>
        <translation>Hero</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>挂载时间</source>
        <translation>Mounted on</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>「%1」与已启用的「%2」替换同一英雄，游戏只会加载其中一个。</source>
        <translation>“%1” replaces the same hero as the enabled “%2”; the game loads only one of them.</translation>
    </message>
    <message>
        <source>」「</source>
        <translation>”, “</translation>
    </message>
    <message>
        <source>橙色：同一英雄启用了多个皮肤</source>
        <translation>Orange: hero enabled twice</translation>
    </message>
</context>
<context>
    <name>MountedSkins</name>
    <message>
        <source>不是记录文件</source>
        <translation>not a record file</translation>
    </message>
    <message>
        <source>另一个程序正在使用或创建它，或无权读取</source>
        <translation>another program is using or creating it, or it may not be read</translation>
    </message>
</context>
<context>
    <name>PackCatalog</name>
    <message>
        <source>神秘峡谷地图</source>
        <translation>Mystic Canyon map</translation>
    </message>
    <message>
        <source>沙滩地图</source>
        <translation>Beach map</translation>
    </message>
    <message>
        <source>巨裂峡谷地图</source>
        <translation>Great Rift map</translation>
    </message>
    <message>
        <source>海底世界地图</source>
        <translation>Undersea World map</translation>
    </message>
    <message>
        <source>冰雪节地图</source>
        <translation>Snowdown map</translation>
    </message>
    <message>
        <source>6.6韩服语音包</source>
        <translation>6.6 Korean voice pack</translation>
    </message>
    <message>
        <source>6.6美服语音包</source>
        <translation>6.6 US voice pack</translation>
    </message>
    <message>
        <source>6.6日服语音包</source>
        <translation>6.6 Japanese voice pack</translation>
    </message>
</context>
<context>
    <name>PackChecks</name>
    <message>
        <source>磁盘空间不足：挂载需要约 </source>
        <translation>Not enough disk space: mounting needs about </translation>
    </message>
    <message>
        <source>（另留 </source>
        <translation> (plus </translation>
    </message>
    <message>
        <source> 余量），「</source>
        <translation> to spare), but the disk of “</translation>
    </message>
    <message>
        <source>」所在的磁盘只有 </source>
        <translation>” has only </translation>
    </message>
    <message>
        <source> 可用。未做任何更改。</source>
        <translation> free. Nothing was changed.</translation>
    </message>
    <message>
        <source>无法记住这个包的名称「</source>
        <translation>Cannot remember this pack&apos;s name “</translation>
    </message>
    <message>
        <source>」（名称为空，或含有换行、首尾空格、引号、GBK以外的字符等），请把文件重命名后再挂载。未做任何更改。</source>
        <translation>” (it is empty or holds a line break, leading or trailing spaces, quotes, characters outside GBK or the like). Rename the file and mount it again. Nothing was changed.</translation>
    </message>
</context>
<context>
    <name>PackManager</name>
    <message>
        <source>勿动！正在挂载……</source>
        <translation>Hands off! Mounting…</translation>
    </message>
    <message>
        <source>勿动！正在清除……</source>
        <translation>Hands off! Removing…</translation>
    </message>
    <message>
        <source>下载需要密码，密码已自动复制。</source>
        <translation>The download needs a password; it has been copied to the clipboard.</translation>
    </message>
    <message>
        <source>选择后缀名为「map」的文件</source>
        <translation>Choose a file ending in “map”</translation>
    </message>
    <message>
        <source>MAP文件|*.map</source>
        <translation>Map packs|*.map</translation>
    </message>
    <message>
        <source>「</source>
        <translation>“</translation>
    </message>
    <message>
        <source>」地图包挂载成功。</source>
        <translation>” map pack mounted.</translation>
    </message>
    <message>
        <source>未检测到你挂载任何地图包，是否仍要清除地图包？</source>
        <translation>No map pack seems to be mounted. Remove map packs anyway?</translation>
    </message>
    <message>
        <source>」地图包清除成功。</source>
        <translation>” map pack removed.</translation>
    </message>
    <message>
        <source>选择后缀名为「sou」的文件</source>
        <translation>Choose a file ending in “sou”</translation>
    </message>
    <message>
        <source>SOU文件|*.sou</source>
        <translation>Voice packs|*.sou</translation>
    </message>
    <message>
        <source>」语音包挂载成功。</source>
        <translation>” voice pack mounted.</translation>
    </message>
    <message>
        <source>未检测到你挂载任何语音包，是否仍要清除语音包？</source>
        <translation>No voice pack seems to be mounted. Remove voice packs anyway?</translation>
    </message>
    <message>
        <source>」语音包清除成功。</source>
        <translation>” voice pack removed.</translation>
    </message>
    <message>
        <source>挂载过程中若出现（未响应），属于正常现象，请勿乱动，稍等片刻即可挂载成功。</source>
        <translation>If the window shows “Not Responding” while mounting, that is normal. Please wait a moment and do not click around.</translation>
    </message>
    <message>
        <source>正在挂载或清除，请等待当前操作完成。</source>
        <translation>Mounting or removing is in progress. Please wait for it to finish.</translation>
    </message>
    <message>
        <source>是否把「%1」作为地图包挂载？</source>
        <translation>Mount “%1” as a map pack?</translation>
    </message>
    <message>
        <source>已挂载语音包「%1」，请先清除语音包再挂载「%2」。</source>
        <translation>The voice pack “%1” is mounted. Remove it before mounting “%2”.</translation>
    </message>
    <message>
        <source>是否把「%1」作为语音包挂载？</source>
        <translation>Mount “%1” as a voice pack?</translation>
    </message>
</context>
<context>
    <name>PackManagerWindow</name>
    <message>
        <source>下载地址</source>
        <translation>Download link</translation>
    </message>
    <message>
        <source>地图语音管理器</source>
        <translation>Map and voice manager</translation>
    </message>
    <message>
        <source>地图</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>不提供下载，双击即可打开下载地址，下载完成后，点击「挂载地图」按钮即可。</source>
        <translation>Downloads are not provided. Double-click an entry to open its download page; when the download is done, click “Mount map”.</translation>
    </message>
    <message>
        <source>挂载地图</source>
        <translation>Mount map</translation>
    </message>
    <message>
        <source>清除地图</source>
        <translation>Remove map</translation>
    </message>
    <message>
        <source>语音</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>不提供下载，双击即可打开下载地址，下载完成后，点击「挂载语音」按钮即可。</source>
        <translation>Downloads are not provided. Double-click an entry to open its download page; when the download is done, click “Mount voice”.</translation>
    </message>
    <message>
        <source>挂载语音</source>
        <translation>Mount voice</translation>
    </message>
    <message>
        <source>清除语音</source>
        <translation>Remove voice</translation>
    </message>
    <message>
        <source>使用本工具之前请确认是否挂载过类似的地图或语音，若挂载过请恢复到原装，否则可能会出现一些无法预知的错误。
另外，在挂载过程中请勿乱点，容易卡死导致挂载失败从而有可能导致游戏崩溃。</source>
        <translation>Before using this tool, check whether you have mounted a similar map or voice pack before; if so, restore the original first, or unexpected errors may follow.
Also, do not click around while mounting: the window may hang, the mount may fail and the game may crash.</translation>
    </message>
    <message>
        <source>使用须知</source>
        <translation>Read first</translation>
    </message>
</context>
<context>
    <name>PackStatus</name>
    <message>
        <source>未挂载</source>
        <translation>Not mounted</translation>
    </message>
</context>
<context>
    <name>PatchWatchdog</name>
    <message>
        <source>游戏更新后%1个皮肤失效，点此重新启用。</source>
        <translation>A game update disabled %1 skins. Click here to enable them again.</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>请选择路径带有「英雄联盟」的目录。</source>
        <translation>Choose the folder whose path contains “英雄联盟”.</translation>
    </message>
    <message>
        <source>游戏路径选择错误。</source>
        <translation>That is not the game folder.</translation>
    </message>
    <message>
        <source>腾讯游戏平台路径错误。</source>
        <translation>That is not the Tencent Game Platform folder.</translation>
    </message>
    <message>
        <source>多玩盒子路径错误。</source>
        <translation>That is not the Duowan Box folder.</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>需重启软件</source>
        <translation>Takes effect after a restart</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>切换为“台服”（正在测试中）</source>
        <translation>Switch to the Taiwan server (in testing)</translation>
    </message>
    <message>
        <source>关闭时提示</source>
        <translation>Ask when closing</translation>
    </message>
    <message>
        <source>关闭时最小化</source>
        <translation>Minimize when closing</translation>
    </message>
    <message>
        <source>挂载皮肤后删除原始文件</source>
        <translation>Delete the original file after mounting</translation>
    </message>
    <message>
        <source>开启弹窗提醒（需重启软件）</source>
        <translation>Show notices (after a restart)</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>删除暂存上限（MB）：</source>
        <translation>Holding area limit (MB):</translation>
    </message>
    <message>
        <source>基本设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>游戏路径：</source>
        <translation>Game folder:</translation>
    </message>
    <message>
        <source>腾讯游戏平台路径：</source>
        <translation>Tencent Game Platform:</translation>
    </message>
    <message>
        <source>多玩盒子路径：</source>
        <translation>Duowan Box:</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>路径设置</source>
        <translation>Paths</translation>
    </message>
    <message>
        <source>确认(&amp;Y)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>语言和弹窗提醒的更改将在重新启动QuillMark后生效。</source>
        <translation>Language and notice changes take effect when QuillMark starts again.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>QUILLMARK皮肤挂载软件</source>
        <translation>QUILLMARK skin mounter</translation>
    </message>
</context>
<context>
    <name>Qmk</name>
    <message>
        <source>用法: qmk [--run-dir 目录] [--game-dir 目录] [--json] 命令 [参数...]
  list                      列出已挂载的皮肤
  mount [--replace] 文件... 挂载皮肤压缩包（.zip）；--replace 替换已挂载的同名皮肤
  remove [--no-undo] 文件名... 删除皮肤（可撤销；--no-undo 不保留副本，不可撤销）
  enable|disable 文件名...  启用或停用皮肤
  clear                     一键清除
  repair [--fix]            扫描问题；--fix 修复
  backup 目录               把所有皮肤备份到目录
  history                   历史记录
  undo [编号]               撤销最近一次（或指定编号）的更改
  set 子命令 ...            皮肤方案（qmk set 查看子命令）
  help                      显示本说明
选项可写在命令之前或之后；--json 输出 JSON。以 -- 开头的文件名请写在 -- 之后。
退出码：0 全部完成，1 部分失败或被拒绝，2 命令行有误，3 QuillMark 正在运行。
</source>
        <translation>Usage: qmk [--run-dir FOLDER] [--game-dir FOLDER] [--json] COMMAND [ARG...]
  list                      list the mounted skins
  mount [--replace] FILE... mount skin archives (.zip); --replace replaces a mounted skin of the same name
  remove [--no-undo] NAME... remove skins (can be undone; --no-undo keeps no copy and cannot be undone)
  enable|disable NAME...    enable or disable skins
  clear                     remove every skin
  repair [--fix]            look for problems; --fix repairs them
  backup FOLDER             back up every skin into the folder
  history                   the change history
  undo [ID]                 undo the last change (or the change ID)
  set SUBCOMMAND ...        skin sets (qmk set lists the subcommands)
  help                      show this text
Options may stand before or after the command; --json writes JSON. Put file names that begin with - after --.
Exit status: 0 all done, 1 some of it failed or was refused, 2 wrong command line, 3 QuillMark is running.
</translation>
    </message>
    <message>
        <source>没有给出命令。</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>未知命令「%1」。</source>
        <translation>Unknown command &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>未知选项「%1」。</source>
        <translation>Unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>选项「%1」后面缺少目录。</source>
        <translation>The option &quot;%1&quot; needs a folder after it.</translation>
    </message>
    <message>
        <source>选项「%1」不适用于命令 %2。</source>
        <translation>The option &quot;%1&quot; does not apply to the command %2.</translation>
    </message>
    <message>
        <source>命令 %1 缺少参数。</source>
        <translation>The command %1 needs an argument.</translation>
    </message>
    <message>
        <source>多余的参数「%1」（命令 %2 不接受它）。</source>
        <translation>Extra argument &quot;%1&quot; (the command %2 does not take it).</translation>
    </message>
    <message>
        <source>「%1」不是更改编号（编号见 qmk history）。</source>
        <translation>&quot;%1&quot; is not a change number (see qmk history).</translation>
    </message>
    <message>
        <source>运行目录「%1」不存在。</source>
        <translation>The run folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>QuillMark 正在运行（窗口或另一个 qmk），请先关闭它再试。</source>
        <translation>QuillMark is running (the window or another qmk); close it and try again.</translation>
    </message>
    <message>
        <source>没有游戏目录：请用 --game-dir 指定，或在 QuillMark 中设置游戏路径。</source>
        <translation>No game folder: give it with --game-dir, or set the game path in QuillMark.</translation>
    </message>
    <message>
        <source>「%1」不是游戏目录（其中没有 Game 文件夹）。</source>
        <translation>&quot;%1&quot; is not a game folder (it has no Game folder).</translation>
    </message>
    <message>
        <source>列表中没有「%1」。</source>
        <translation>&quot;%1&quot; is not in the list.</translation>
    </message>
    <message>
        <source>找不到文件</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>皮肤文件是 .zip 压缩包，这个文件不是</source>
        <translation>Skin files are .zip archives; this file is not one</translation>
    </message>
    <message>
        <source>这是地图包，请在 QuillMark 的地图语音包管理中安装</source>
        <translation>This is a map pack: install it in QuillMark&apos;s map and voice pack manager</translation>
    </message>
    <message>
        <source>这是语音包，请在 QuillMark 的地图语音包管理中安装</source>
        <translation>This is a voice pack: install it in QuillMark&apos;s map and voice pack manager</translation>
    </message>
    <message>
        <source>加 --replace 可替换已挂载的同名皮肤。</source>
        <translation>Add --replace to replace the mounted skin of the same name.</translation>
    </message>
    <message>
        <source>已挂载 %1	%2</source>
        <translation>Mounted %1	%2</translation>
    </message>
    <message>
        <source>已删除 %1</source>
        <translation>Removed %1</translation>
    </message>
    <message>
        <source>已删除（未保留副本，不可撤销） %1</source>
        <translation>Removed (no copy kept, cannot be undone) %1</translation>
    </message>
    <message>
        <source>已启用 %1</source>
        <translation>Enabled %1</translation>
    </message>
    <message>
        <source>已停用 %1</source>
        <translation>Disabled %1</translation>
    </message>
    <message>
        <source>已备份 %1</source>
        <translation>Backed up %1</translation>
    </message>
    <message>
        <source>已撤销 #%1</source>
        <translation>Undid #%1</translation>
    </message>
    <message>
        <source>没有可撤销的更改。</source>
        <translation>There is no change to undo.</translation>
    </message>
    <message>
        <source>「%1」不是可用的目录。</source>
        <translation>&quot;%1&quot; is not a usable folder.</translation>
    </message>
    <message>
        <source>无法创建「%1」。</source>
        <translation>Cannot create &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」未能备份（文件不存在或无法复制）。</source>
        <translation>&quot;%1&quot; was not backed up (the file is missing or cannot be copied).</translation>
    </message>
    <message>
        <source>保存位置：%1</source>
        <translation>Saved in: %1</translation>
    </message>
    <message>
        <source>Game文件夹中无此皮肤文件：%1</source>
        <translation>The Game folder does not hold this skin file: %1</translation>
    </message>
    <message>
        <source>ClientZips文件中不存在此皮肤信息：%1</source>
        <translation>ClientZips does not list this skin: %1</translation>
    </message>
    <message>
        <source>已在游戏列表中但未记录：%1</source>
        <translation>Listed in the game&apos;s list but not recorded: %1</translation>
    </message>
    <message>
        <source>未扫描到任何问题</source>
        <translation>No problems found</translation>
    </message>
    <message>
        <source>发现%1个问题，用 qmk repair --fix 修复。</source>
        <translation>Found %1 problem(s); repair them with qmk repair --fix.</translation>
    </message>
    <message>
        <source>已修复%1个问题</source>
        <translation>Repaired %1 problem(s)</translation>
    </message>
    <message>
        <source>有%1个问题未能修复。</source>
        <translation>%1 problem(s) could not be repaired.</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>QuillMarkShell</name>
    <message>
        <source>已重新启用%1个皮肤。</source>
        <translation>%1 skins enabled again.</translation>
    </message>
    <message>
        <source>请选择单独一个项目预览。</source>
        <translation>Select exactly one item to preview.</translation>
    </message>
</context>
<context>
    <name>RemovalFailure</name>
    <message>
        <source>挂载引擎无法加载，未删除：%1</source>
        <translation>The mounting engine cannot be loaded; nothing was removed: %1</translation>
    </message>
    <message>
        <source>游戏Game文件夹中已没有这个文件，引擎未能把它移出游戏列表</source>
        <translation>The file was already gone from the Game folder, and the engine could not take it off the game&apos;s list</translation>
    </message>
    <message>
        <source>游戏Game文件夹是只读的，无法删除其中的文件</source>
        <translation>The Game folder is read-only; files in it cannot be removed</translation>
    </message>
    <message>
        <source>文件是只读的，无法删除</source>
        <translation>The file is read-only and cannot be removed</translation>
    </message>
    <message>
        <source>挂载引擎未能删除这个皮肤（文件可能正被游戏使用，请关闭游戏后重试）</source>
        <translation>The mounting engine could not remove this skin (the game may be using the file; close the game and try again)</translation>
    </message>
</context>
<context>
    <name>RepairCenterWindow</name>
    <message>
        <source>修复中心</source>
        <translation>Repair Center</translation>
    </message>
    <message>
        <source>一键扫描</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>点击「一键扫描」按钮，进行对所挂载皮肤进行扫描并修复。</source>
        <translation>Click “Scan” to check the mounted skins and repair them.</translation>
    </message>
    <message>
        <source>挂载不上去或者游戏崩溃点我</source>
        <translation>Skins will not mount or the game crashes? Click here</translation>
    </message>
    <message>
        <source>正在处理：</source>
        <translation>Processing:</translation>
    </message>
    <message>
        <source>重新扫描</source>
        <translation>Scan again</translation>
    </message>
    <message>
        <source>详情：</source>
        <translation>Details:</translation>
    </message>
    <message>
        <source>导出文本</source>
        <translation>Export as text</translation>
    </message>
    <message>
        <source>未解决？点击我</source>
        <translation>Not solved? Click here</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>出现「目标文件夹中有相同文件」类似的错误语句</source>
        <translation>An error such as “the target folder holds the same file”</translation>
    </message>
    <message>
        <source>原因：英雄联盟Game文件夹内有和你要添加的皮肤相同的文件
解决方法：打开Game文件夹删除相应的文件，请注意游戏本身自带的文件</source>
        <translation>Cause: the Game folder of League of Legends already holds a file of the skin you are adding
Solution: open the Game folder and delete that file; take care not to delete the game&apos;s own files</translation>
    </message>
    <message>
        <source>打开Game文件夹</source>
        <translation>Open the Game folder</translation>
    </message>
    <message>
        <source>游戏崩溃且一键清除无法解决问题【慎重使用】</source>
        <translation>The game crashes and Clear all does not help [use with care]</translation>
    </message>
    <message>
        <source>原因：ClientZips文件遭到破坏
解决方法：修复ClientZips文件（会导致「相同文件」错误，可以使用上面的解决方案解决）</source>
        <translation>Cause: the ClientZips file is damaged
Solution: repair the ClientZips file (this can cause the “same file” error, which the solution above fixes)</translation>
    </message>
    <message>
        <source>强力修复ClientZip文件</source>
        <translation>Strong repair of ClientZip</translation>
    </message>
    <message>
        <source>没有您需要的？打开反馈网页</source>
        <translation>Not what you need? Open the feedback page</translation>
    </message>
</context>
<context>
    <name>RepairScan</name>
    <message>
        <source>正在处理「</source>
        <translation>Processing “</translation>
    </message>
    <message>
        <source>」</source>
        <translation>”</translation>
    </message>
    <message>
        <source>正在检查ClientZips文件中此皮肤的信息<byte value="xd"/>
</source>
        <translation>Checking this skin in the ClientZips file<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>ClientZips文件中此皮肤的信息正常<byte value="xd"/>
</source>
        <translation>This skin is listed in the ClientZips file<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>ClientZips文件中不存在此皮肤信息<byte value="xd"/>
正在尝试修复<byte value="xd"/>
</source>
        <translation>This skin is not listed in the ClientZips file<byte value="xd"/>
Trying to repair<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>修复成功<byte value="xd"/>
</source>
        <translation>Repaired<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>修复失败<byte value="xd"/>
</source>
        <translation>Repair failed<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>「</source>
        <translation>“</translation>
    </message>
    <message>
        <source>」，ClientZips文件中不存在此皮肤信息，</source>
        <translation>”: not listed in the ClientZips file, </translation>
    </message>
    <message>
        <source>已修复</source>
        <translation>repaired</translation>
    </message>
    <message>
        <source>修复失败</source>
        <translation>repair failed</translation>
    </message>
    <message>
        <source>此皮肤为停用状态<byte value="xd"/>
</source>
        <translation>This skin is disabled<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>正在检查Game文件夹中此皮肤的情况<byte value="xd"/>
</source>
        <translation>Checking this skin in the Game folder<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Game文件夹中此皮肤文件存在正常<byte value="xd"/>
</source>
        <translation>This skin&apos;s file is present in the Game folder<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Game文件夹中无此皮肤文件<byte value="xd"/>
正在准备删除<byte value="xd"/>
</source>
        <translation>This skin&apos;s file is missing from the Game folder<byte value="xd"/>
Preparing to remove it<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>删除成功<byte value="xd"/>
</source>
        <translation>Removed<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>」，Game文件夹中无此皮肤文件，已删除<byte value="xd"/>
</source>
        <translation>”: file missing from the Game folder, removed<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>扫描修复完成，扫描到问题，详情请查看修复处理结果</source>
        <translation>Scan finished: problems found; see the repair results for details</translation>
    </message>
    <message>
        <source><byte value="xd"/>
以下为本次修复处理结果：<byte value="xd"/>
</source>
        <translation><byte value="xd"/>
Repair results:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>扫描到问题，详情请查看修复处理结果。</source>
        <translation>Problems found; see the repair results for details.</translation>
    </message>
    <message>
        <source>扫描修复完成，未扫描到任何问题</source>
        <translation>Scan finished: no problems found</translation>
    </message>
    <message>
        <source>扫描修复完成，未扫描到任何问题。</source>
        <translation>Scan finished: no problems found.</translation>
    </message>
    <message>
        <source>您未添加任何一款皮肤，无需常规修复，若有其他问题，请查看即将打开的页面。</source>
        <translation>You have not added any skins, so there is nothing to repair. For other problems, see the page that opens next.</translation>
    </message>
</context>
<context>
    <name>RepairTools</name>
    <message>
        <source>请确认是否使用此功能？</source>
        <translation>Use this feature?</translation>
    </message>
    <message>
        <source>无法写入「</source>
        <translation>Cannot write “</translation>
    </message>
    <message>
        <source>」，强力修复未完成。</source>
        <translation>”. The strong repair was not finished.</translation>
    </message>
    <message>
        <source>强制修复成功，若使用此功能后再添加皮肤出现「目标文件夹内有相同文件」的提示，请到「Game」文件夹内删除相关文件。<byte value="xd"/>
另外，使用此功能后，「周免皮肤助手」中所使用的皮肤将失效，请重新操作使用。</source>
        <translation>Strong repair done. If adding a skin afterwards says “the target folder holds the same file”, delete that file in the “Game” folder.<byte value="xd"/>
Also, skins used by the “weekly skin assistant” no longer work after this; please apply them again.</translation>
    </message>
    <message>
        <source>请选择你要保存到哪个目录</source>
        <translation>Choose the folder to save to</translation>
    </message>
    <message>
        <source>皮肤修复日志导出失败：无法写入「</source>
        <translation>Could not export the repair log: cannot write “</translation>
    </message>
    <message>
        <source>」。</source>
        <translation>”.</translation>
    </message>
    <message>
        <source>皮肤修复日志已导出成功，请自行查看。</source>
        <translation>The repair log was exported.</translation>
    </message>
</context>
<context>
    <name>ShellActions</name>
    <message>
        <source>反馈网址链接获取失败。</source>
        <translation>Could not get the feedback link.</translation>
    </message>
    <message>
        <source>操作成功，若无法接收到弹窗，请检查联网或者偏好设置中关于弹窗的设置。</source>
        <translation>Done. If no notice appears, check your internet connection and the notice setting in Preferences.</translation>
    </message>
</context>
<context>
    <name>ShellTray</name>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SkinBackup</name>
    <message>
        <source>一共备份%1个皮肤，保存位置为%2</source>
        <translation>Backed up %1 skins to %2</translation>
    </message>
    <message>
        <source><byte value="xd"/>
以下皮肤文件未能备份（文件不存在或无法复制）：<byte value="xd"/>
%1</source>
        <translation><byte value="xd"/>
These skin files could not be backed up (missing or cannot be copied):<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>你已成功备份%1个皮肤，详情请自行查看。</source>
        <translation>Backed up %1 skins. See the report for details.</translation>
    </message>
</context>
<context>
    <name>SkinRemoval</name>
    <message>
        <source>你所选的皮肤已删除完成。<byte value="xd"/>
总共需要被删除%1个皮肤，删除成功%2个，删除失败%3个<byte value="xd"/>
以下是删除成功的皮肤明细：<byte value="xd"/>
%4<byte value="xd"/>
以下是删除失败的皮肤明细：<byte value="xd"/>
%5</source>
        <translation>The selected skins have been removed.<byte value="xd"/>
Skins to remove: %1, removed: %2, failed: %3<byte value="xd"/>
Removed skins:<byte value="xd"/>
%4<byte value="xd"/>
Skins that could not be removed:<byte value="xd"/>
%5</translation>
    </message>
    <message>
        <source>你已成功删除%1个皮肤，详情请自行查看。</source>
        <translation>Removed %1 skins. See the report for details.</translation>
    </message>
</context>
<context>
    <name>SkinToggle</name>
    <message>
        <source>以下皮肤未能切换启用状态：%1</source>
        <translation>These skins could not be switched: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>StartupSequence</name>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>StoreTexts</name>
    <message>
        <source>删除（不保留副本，不可撤销）</source>
        <translation>Remove (no copy kept, cannot be undone)</translation>
    </message>
    <message>
        <source>暂存区中有%1个不属于任何更改的文件，已删除</source>
        <translation>Deleted %1 file(s) in the holding folder that belonged to no change</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>停用</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>记录文件「%1」中的更改日志已损坏：
%2
皮肤列表照常读入，但不会依据它自动处理未完成的更改。</source>
        <translation>The change log in the record file “%1” is damaged:
%2
The skin list loads as usual, but unfinished changes are not put right on its word.</translation>
    </message>
    <message>
        <source>记录文件「%1」已损坏（%2），已改名为「%3」保存，皮肤列表从空开始。</source>
        <translation>The record file “%1” is damaged (%2). It was renamed to “%3” and the skin list starts empty.</translation>
    </message>
    <message>
        <source>记录文件「%1」已损坏（%2），也无法改名，皮肤列表从空开始，本次更改不会保存。</source>
        <translation>The record file “%1” is damaged (%2) and cannot be renamed. The skin list starts empty and changes made now will not be saved.</translation>
    </message>
    <message>
        <source>记录文件「%1」无法写入：%2。已只读打开，本次的更改不会保存。</source>
        <translation>The record file “%1” cannot be written: %2. It was opened read-only; changes made now will not be saved.</translation>
    </message>
    <message>
        <source>运行目录「%1」是只读的</source>
        <translation>the program folder “%1” is read-only</translation>
    </message>
    <message>
        <source>文件是只读的</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>记录文件写入失败，「%1」的更改未保存（%2）。</source>
        <translation>Writing the record file failed; the “%1” change was not saved (%2).</translation>
    </message>
    <message>
        <source>记录文件不可写，更改未进行。</source>
        <translation>The record file cannot be written; nothing was changed.</translation>
    </message>
    <message>
        <source>上次未完成的操作已处理：</source>
        <translation>Unfinished work from last time was put right: </translation>
    </message>
    <message>
        <source>撤销未完成的挂载「%1」</source>
        <translation>rolled back the unfinished mount of “%1”</translation>
    </message>
    <message>
        <source>完成未完成的删除「%1」</source>
        <translation>finished removing “%1”</translation>
    </message>
    <message>
        <source>保留未删除完的「%1」</source>
        <translation>kept the partly removed “%1”</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1等</source>
        <translation>%1 and others</translation>
    </message>
    <message>
        <source>完成%1个未完成的删除：%2</source>
        <translation>finished %1 unfinished removals: %2</translation>
    </message>
    <message>
        <source>保留%1个未删除完的皮肤：%2</source>
        <translation>kept %1 partly removed skins: %2</translation>
    </message>
    <message>
        <source>更正「%1」的启用状态</source>
        <translation>corrected whether “%1” is enabled</translation>
    </message>
    <message>
        <source>移除已丢失的「%1」的记录</source>
        <translation>dropped the record of the lost “%1”</translation>
    </message>
    <message>
        <source>「%1」未装完，请重新安装</source>
        <translation>“%1” was not fully installed; please install it again</translation>
    </message>
    <message>
        <source>清理临时文件%1个</source>
        <translation>cleaned up %1 temporary files</translation>
    </message>
    <message>
        <source>挂载</source>
        <translation>Mount</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>启用/停用</source>
        <translation>Enable/Disable</translation>
    </message>
    <message>
        <source>一键清除</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>扫描修复</source>
        <translation>Scan and repair</translation>
    </message>
    <message>
        <source>强力修复</source>
        <translation>Strong repair</translation>
    </message>
    <message>
        <source>收录皮肤</source>
        <translation>Adopt skins</translation>
    </message>
    <message>
        <source>地图/语音包</source>
        <translation>Map/voice pack</translation>
    </message>
    <message>
        <source>游戏更新后重新启用</source>
        <translation>Enable again after game update</translation>
    </message>
    <message>
        <source>撤销：</source>
        <translation>Undo: </translation>
    </message>
    <message>
        <source>游戏列表中有未记录的皮肤：%1。是否收录到皮肤列表？</source>
        <translation>The game&apos;s list holds skins that are not in the skin list: %1. Add them to the skin list?</translation>
    </message>
    <message>
        <source>这项更改已经撤销过了。</source>
        <translation>This change has already been undone.</translation>
    </message>
    <message>
        <source>这项更改无法撤销。</source>
        <translation>This change cannot be undone.</translation>
    </message>
    <message>
        <source>历史记录中没有这项更改。</source>
        <translation>The history has no such change.</translation>
    </message>
    <message>
        <source>「%1」已不在暂存区中，无法恢复。</source>
        <translation>“%1” is no longer in the holding area and cannot be restored.</translation>
    </message>
    <message>
        <source>「%1」无法恢复，引擎拒绝了操作。</source>
        <translation>“%1” cannot be restored: the engine refused.</translation>
    </message>
    <message>
        <source>周免皮肤</source>
        <translation>Weekly skin</translation>
    </message>
    <message>
        <source>撤销未装完的地图包「%1」，游戏恢复为之前的地图</source>
        <translation>rolled back the unfinished map pack “%1”; the game has its earlier map again</translation>
    </message>
    <message>
        <source>完成地图包「%1」的安装</source>
        <translation>finished installing the map pack “%1”</translation>
    </message>
    <message>
        <source>扫描修复移除的是已丢失的「%1」的记录，撤销只会让列表再次指向不存在的文件，因此无法撤销。若文件已放回游戏文件夹，再次扫描修复时会提议重新收录它。</source>
        <translation>The repair scan dropped the record of the missing “%1”. Undoing it would only make the list point to a file that does not exist again, so it cannot be undone. If the file is back in the game folder, the next repair scan will offer to take it in again.</translation>
    </message>
    <message>
        <source>扫描修复把已启用的「%1」重新加入了游戏列表，使列表与记录一致；撤销会让两者再次不一致，因此无法撤销。</source>
        <translation>The repair scan put the enabled “%1” back into the game’s list so that the list and the records agree; undoing it would make them disagree again, so it cannot be undone.</translation>
    </message>
    <message>
        <source>这是周免皮肤助手的更改，请在周免皮肤助手中更换周免皮肤。</source>
        <translation>This change was made by the weekly skin assistant; change weekly skins in the weekly skin assistant.</translation>
    </message>
    <message>
        <source>强力修复删除了记录文件连同其中的历史记录和暂存的皮肤，没有留下可以恢复的内容，因此无法撤销。</source>
        <translation>The strong repair deleted the record file together with its history and held skins; nothing is left to restore, so it cannot be undone.</translation>
    </message>
    <message>
        <source>切换方案</source>
        <translation>Switch set</translation>
    </message>
    <message>
        <source>导入方案</source>
        <translation>Import set</translation>
    </message>
    <message>
        <source>英雄衣橱</source>
        <translation>Hero wardrobe</translation>
    </message>
    <message>
        <source>启动前修正</source>
        <translation>Fix before launch</translation>
    </message>
</context>
<context>
    <name>TimeText</name>
    <message>
        <source>按记录原样显示</source>
        <translation>yyyy-MM-dd HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>ToastWindow</name>
    <message>
        <source>QuillMark皮肤挂载</source>
        <translation>QuillMark skin mounter</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>本机版本：%1（未连网）</source>
        <translation>This version: %1 (offline)</translation>
    </message>
    <message>
        <source>本机版本：%1（最新版本：%2）</source>
        <translation>This version: %1 (newest: %2)</translation>
    </message>
    <message>
        <source>正在检查更新……</source>
        <translation>Checking for updates…</translation>
    </message>
</context>
<context>
    <name>VoicePack</name>
    <message>
        <source>无法清空临时文件夹「</source>
        <translation>Cannot empty the temporary folder “</translation>
    </message>
    <message>
        <source>」。</source>
        <translation>”.</translation>
    </message>
    <message>
        <source>语音包中没有可用的语音文件夹（champions、tutorial、Characters、Shared），未做任何更改。</source>
        <translation>The voice pack holds no usable voice folder (champions, tutorial, Characters, Shared). Nothing was changed.</translation>
    </message>
    <message>
        <source>备份文件夹「</source>
        <translation>The backup folder “</translation>
    </message>
    <message>
        <source>」已存在，为保护游戏原有语音文件，已停止挂载。请先清除语音包。</source>
        <translation>” already exists. Mounting stopped to protect the game&apos;s own voice files. Remove the voice pack first.</translation>
    </message>
    <message>
        <source>已恢复游戏原有的语音文件夹。</source>
        <translation> The game&apos;s own voice folders were restored.</translation>
    </message>
    <message>
        <source>无法重命名「</source>
        <translation>Cannot rename “</translation>
    </message>
    <message>
        <source>无法复制语音文件夹到「</source>
        <translation>Cannot copy the voice folder to “</translation>
    </message>
    <message>
        <source>无法把语音包名称写入「</source>
        <translation>Cannot write the voice pack&apos;s name to “</translation>
    </message>
    <message>
        <source>无法删除「</source>
        <translation>Cannot delete “</translation>
    </message>
    <message>
        <source>」，语音包未清除完。</source>
        <translation>”. The voice pack was not fully removed.</translation>
    </message>
    <message>
        <source>无法把「</source>
        <translation>Cannot restore “</translation>
    </message>
    <message>
        <source>」恢复为「</source>
        <translation>” as “</translation>
    </message>
</context>
<context>
    <name>ZipExtractor</name>
    <message>
        <source>无法解压「</source>
        <translation>Cannot unpack “</translation>
    </message>
    <message>
        <source>」：</source>
        <translation>”: </translation>
    </message>
    <message>
        <source>无法读取「</source>
        <translation>Cannot read “</translation>
    </message>
    <message>
        <source>文件不存在或不是有效的ZIP压缩包。</source>
        <translation>The file does not exist or is not a valid ZIP archive.</translation>
    </message>
    <message>
        <source>压缩包目录已损坏。</source>
        <translation>The archive&apos;s directory is damaged.</translation>
    </message>
    <message>
        <source>压缩包中没有任何文件。</source>
        <translation>The archive holds no files.</translation>
    </message>
    <message>
        <source>压缩包已加密，不支持加密的包，请使用未加密的版本。</source>
        <translation>The archive is encrypted. Encrypted archives are not supported; please use an unencrypted one.</translation>
    </message>
    <message>
        <source>条目「</source>
        <translation>Entry “</translation>
    </message>
    <message>
        <source>」</source>
        <translation>”</translation>
    </message>
    <message>
        <source>无法读取，压缩包已损坏。</source>
        <translation> cannot be read; the archive is damaged.</translation>
    </message>
    <message>
        <source>不完整，压缩包已损坏。</source>
        <translation> is incomplete; the archive is damaged.</translation>
    </message>
    <message>
        <source>的路径指向解压目录之外，已拒绝解压。</source>
        <translation> points outside the unpack folder and was not unpacked.</translation>
    </message>
    <message>
        <source>是符号链接，已拒绝解压。</source>
        <translation> is a symbolic link and was not unpacked.</translation>
    </message>
    <message>
        <source>无法创建文件夹「</source>
        <translation>Cannot create the folder “</translation>
    </message>
    <message>
        <source>」。</source>
        <translation>”.</translation>
    </message>
    <message>
        <source>无法读取。</source>
        <translation> cannot be read.</translation>
    </message>
    <message>
        <source>无法写入「</source>
        <translation>Cannot write “</translation>
    </message>
    <message>
        <source>已损坏。</source>
        <translation> is damaged.</translation>
    </message>
    <message>
        <source>写入「</source>
        <translation>Writing “</translation>
    </message>
    <message>
        <source>」失败，磁盘可能已满。</source>
        <translation>” failed; the disk may be full.</translation>
    </message>
    <message>
        <source>」失败。</source>
        <translation>” failed.</translation>
    </message>
</context>
<context>
    <name>SkinSets</name>
    <message>
        <source>方案无法保存到记录文件（%1）：%2</source>
        <translation>The set could not be saved in the record file (%1): %2</translation>
    </message>
    <message>
        <source>还没有可用的记录文件（vitaldata.dat），请先挂载皮肤。</source>
        <translation>There is no usable record file (vitaldata.dat) yet; mount a skin first.</translation>
    </message>
    <message>
        <source>这不是方案文件：文件太大。</source>
        <translation>This is not a set file: it is too large.</translation>
    </message>
    <message>
        <source>这不是方案文件：内容不是有效的 JSON 文本。</source>
        <translation>This is not a set file: its content is not valid JSON.</translation>
    </message>
    <message>
        <source>这不是 QuillMark 的方案文件（缺少 &quot;format&quot;: &quot;qmset&quot;）。</source>
        <translation>This is not a QuillMark set file (&quot;format&quot;: &quot;qmset&quot; is missing).</translation>
    </message>
    <message>
        <source>方案文件的版本不受支持，请更新 QuillMark。</source>
        <translation>This version of set file is not supported; please update QuillMark.</translation>
    </message>
    <message>
        <source>方案名称为空或过长。</source>
        <translation>The set name is empty or too long.</translation>
    </message>
    <message>
        <source>方案文件中的皮肤列表无效。</source>
        <translation>The list of skins in the set file is not valid.</translation>
    </message>
    <message>
        <source>方案文件中第 %1 个皮肤的信息无效（文件名、英雄、大小或 SHA-256）。</source>
        <translation>Skin %1 of the set file is not valid (file name, hero, size or SHA-256).</translation>
    </message>
    <message>
        <source>这不是方案分享码：分享码以 QMSET1- 开头。</source>
        <translation>This is not a set code: a set code starts with QMSET1-.</translation>
    </message>
    <message>
        <source>方案分享码不完整或有误，请重新复制完整的分享码。</source>
        <translation>The set code is incomplete or wrong; copy the whole code again.</translation>
    </message>
    <message>
        <source>没有名为「%1」的方案。</source>
        <translation>There is no set named &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>已有名为「%1」的方案。</source>
        <translation>A set named &quot;%1&quot; exists already.</translation>
    </message>
    <message>
        <source>「%1」（%2）</source>
        <translation>&quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>方案中这些皮肤没有挂载：%1</source>
        <translation>These skins of the set are not mounted: %1</translation>
    </message>
    <message>
        <source>已切换到方案「%1」：启用 %2 个，停用 %3 个。</source>
        <translation>Switched to set &quot;%1&quot;: %2 enabled, %3 disabled.</translation>
    </message>
    <message>
        <source>当前已经是方案「%1」，没有需要更改的皮肤。</source>
        <translation>Set &quot;%1&quot; is already in place; no skin needed changing.</translation>
    </message>
    <message>
        <source>已保存方案「%1」（%2 个皮肤）。</source>
        <translation>Saved set &quot;%1&quot; (%2 skins).</translation>
    </message>
    <message>
        <source>已导入方案「%1」：已挂载 %2 个，新挂载 %3 个，缺少 %4 个。</source>
        <translation>Imported set &quot;%1&quot;: %2 already mounted, %3 newly mounted, %4 missing.</translation>
    </message>
    <message>
        <source>引擎拒绝处理：%1</source>
        <translation>The engine refused: %1</translation>
    </message>
    <message>
        <source>无法读取文件「%1」。</source>
        <translation>Cannot read the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法写入文件「%1」。</source>
        <translation>Cannot write the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>已有名为「%1」的方案，是否用当前状态覆盖？</source>
        <translation>A set named &quot;%1&quot; exists already. Replace it with the current state?</translation>
    </message>
    <message>
        <source>确定删除方案「%1」吗？（皮肤本身不受影响）</source>
        <translation>Delete set &quot;%1&quot;? (The skins themselves stay as they are.)</translation>
    </message>
    <message>
        <source>导出方案</source>
        <translation>Export set</translation>
    </message>
    <message>
        <source>QuillMark 方案 (*.qmset)</source>
        <translation>QuillMark sets (*.qmset)</translation>
    </message>
    <message>
        <source>已导出方案「%1」。</source>
        <translation>Exported set &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>选择方案文件</source>
        <translation>Choose a set file</translation>
    </message>
    <message>
        <source>选择存放皮肤压缩包的文件夹（取消则只在已挂载的皮肤中查找）</source>
        <translation>Choose the folder that holds the skin archives (cancel to look only among the mounted skins)</translation>
    </message>
</context>
<context>
    <name>LaunchCheck</name>
    <message>
        <source>「%1」</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>」「</source>
        <translation>&quot;, &quot;</translation>
    </message>
    <message>
        <source>启动游戏前发现：</source>
        <translation>Before the game starts:</translation>
    </message>
    <message>
        <source>· %1个已启用的皮肤不在游戏的列表中（游戏更新常会这样），游戏不会加载：%2</source>
        <translation>· %1 enabled skins are not in the game's list (a game update often does this), so the game will not load them: %2</translation>
    </message>
    <message>
        <source>· 英雄「%1」同时启用了%2，游戏只会加载其中一个。</source>
        <translation>· Hero &quot;%1&quot; has %2 enabled at once; the game loads only one of them.</translation>
    </message>
    <message>
        <source>重新启用不在列表中的皮肤</source>
        <translation>enable the skins missing from the list again</translation>
    </message>
    <message>
        <source>每个英雄只保留最后挂载的一个</source>
        <translation>keep only the skin mounted last for each hero</translation>
    </message>
    <message>
        <source>是否先修正再启动？选「是」%1（可在历史记录中撤销）；选「否」保持现状直接启动。</source>
        <translation>Put this right before starting? &quot;Yes&quot;: %1 (History can undo it); &quot;No&quot;: keep everything as it is and start.</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>SkinSetWindow</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>方案记下哪些皮肤启用。切换方案一步完成，可在历史记录中撤销；分享码或方案文件可以发给朋友导入。</source>
        <translation>A set records which skins are enabled. Switching is one step that History can undo; send the code or the set file to a friend to import.</translation>
    </message>
    <message>
        <source>保存当前状态…</source>
        <translation>Save current state…</translation>
    </message>
    <message>
        <source>切换到此方案</source>
        <translation>Switch to this set</translation>
    </message>
    <message>
        <source>重命名…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>导出文件…</source>
        <translation>Export file…</translation>
    </message>
    <message>
        <source>复制分享码</source>
        <translation>Copy code</translation>
    </message>
    <message>
        <source>导入方案文件…</source>
        <translation>Import set file…</translation>
    </message>
    <message>
        <source>导入分享码…</source>
        <translation>Import code…</translation>
    </message>
    <message>
        <source>%1（%2 个皮肤）</source>
        <translation>%1 (%2 skins)</translation>
    </message>
    <message>
        <source>方案名称：</source>
        <translation>Set name:</translation>
    </message>
    <message>
        <source>我的方案</source>
        <translation>My set</translation>
    </message>
    <message>
        <source>新名称：</source>
        <translation>New name:</translation>
    </message>
    <message>
        <source>已复制方案「%1」的分享码（%2 个字符），可直接粘贴到聊天中。</source>
        <translation>Copied the code of set &quot;%1&quot; (%2 characters); paste it into a chat.</translation>
    </message>
    <message>
        <source>粘贴朋友发来的分享码（QMSET1-…）：</source>
        <translation>Paste the code a friend sent (QMSET1-…):</translation>
    </message>
    <message>
        <source>皮肤方案</source>
        <translation>Skin sets</translation>
    </message>
</context>
<context>
    <name>WardrobeWindow</name>
    <message>
        <source>点一下皮肤，它就成为该英雄唯一启用的皮肤（可在历史记录中撤销）。红色的英雄同时启用了两个以上皮肤，游戏只会加载其中一个。</source>
        <translation>Click a skin to make it the hero's only enabled skin (History can undo it). Heroes in red have two or more enabled skins; the game loads only one of them.</translation>
    </message>
    <message>
        <source>⚠ %1（%2 个同时启用）</source>
        <translation>⚠ %1 (%2 enabled at once)</translation>
    </message>
    <message>
        <source>游戏只会加载其中一个：点一下想要的皮肤。</source>
        <translation>The game loads only one of them: click the one you want.</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>✔ %1</source>
        <translation>✔ %1</translation>
    </message>
    <message>
        <source>%1：已启用</source>
        <translation>%1: enabled</translation>
    </message>
    <message>
        <source>%1：未启用，点一下启用它</source>
        <translation>%1: not enabled; click to enable it</translation>
    </message>
    <message>
        <source>英雄衣橱</source>
        <translation>Hero wardrobe</translation>
    </message>
</context>
</TS>
