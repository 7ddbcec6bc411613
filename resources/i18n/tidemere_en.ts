<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AdminGate</name>
    <message>
        <source>请输入密码。</source>
        <translation>Please enter the password.</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>请输入管理员维护权限密码才可进入。</source>
        <translation>Enter the administrator password to continue.</translation>
    </message>
    <message>
        <source>正在获取管理员密码</source>
        <translation>Getting the administrator password</translation>
    </message>
</context>
<context>
    <name>AdminWindow</name>
    <message>
        <source>管理员权限</source>
        <translation>Administrator access</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>确认（&amp;Y）</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>退出（&amp;C）</source>
        <translation>&amp;Quit</translation>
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
    <name>ConnectionMonitor</name>
    <message>
        <source>连接正常</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Connection failed</translation>
    </message>
</context>
<context>
    <name>ConnectionNotice</name>
    <message>
        <source>服务器连接失败，无法正常使用。</source>
        <translation>Cannot connect to the server; the program cannot work normally.</translation>
    </message>
    <message>
        <source>关闭程序</source>
        <translation>Close program</translation>
    </message>
    <message>
        <source>继续等待</source>
        <translation>Keep waiting</translation>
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
    <name>DownloadWindow</name>
    <message>
        <source>字节</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>服务器不支持网络续传</source>
        <translation>The server does not support resuming</translation>
    </message>
    <message>
        <source>下载皮肤中，请勿操作！</source>
        <translation>Downloading the skin. Please do not touch anything!</translation>
    </message>
    <message>
        <source>不可视标签</source>
        <translation>Hidden label</translation>
    </message>
    <message>
        <source>剩余：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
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
    <name>QtPrompter</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>ResumableDownloader</name>
    <message>
        <source>正在连接Internet</source>
        <translation>Connecting to the internet</translation>
    </message>
    <message>
        <source>Internet连接已建立</source>
        <translation>Connected to the internet</translation>
    </message>
    <message>
        <source>服务器支持网络续传</source>
        <translation>The server supports resuming</translation>
    </message>
    <message>
        <source>服务器不支持网络续传</source>
        <translation>The server does not support resuming</translation>
    </message>
    <message>
        <source>开始下载</source>
        <translation>Download started</translation>
    </message>
    <message>
        <source>已取消下载</source>
        <translation>Download cancelled</translation>
    </message>
    <message>
        <source>下载完毕</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <source>下载失败</source>
        <translation>Download failed</translation>
    </message>
</context>
<context>
    <name>TidemereStartup</name>
    <message>
        <source>正在检测网络连接……</source>
        <translation>Checking the network connection…</translation>
    </message>
    <message>
        <source>网络连接异常，请检查。</source>
        <translation>Network problem; please check your connection.</translation>
    </message>
    <message>
        <source>网络连接异常。</source>
        <translation>Network problem.</translation>
    </message>
    <message>
        <source>正在检测维护状态……</source>
        <translation>Checking for maintenance…</translation>
    </message>
    <message>
        <source>服务器正在维护</source>
        <translation>The server is under maintenance</translation>
    </message>
    <message>
        <source>服务器正在维护，无法进入。</source>
        <translation>The server is under maintenance; you cannot enter now.</translation>
    </message>
    <message>
        <source>服务器正在维护，是否以管理员身份进入？</source>
        <translation>The server is under maintenance. Enter as administrator?</translation>
    </message>
    <message>
        <source>正在下载配置文件……</source>
        <translation>Downloading the configuration…</translation>
    </message>
    <message>
        <source>下载配置文件失败。</source>
        <translation>Could not download the configuration.</translation>
    </message>
    <message>
        <source>正在验证游戏目录……</source>
        <translation>Checking the game folder…</translation>
    </message>
    <message>
        <source>游戏目录验证失败，请到QuillMark主程序中配置游戏路径。</source>
        <translation>The game folder could not be verified. Set the game folder in QuillMark.</translation>
    </message>
</context>
<context>
    <name>TidemereWindow</name>
    <message>
        <source>使用注意：<byte value="xd"/>
1、点击英雄头像，双击皮肤图片即可自动下载并使用；<byte value="xd"/>
2、使用过程中请保持网络畅通，否则无法正常使用；<byte value="xd"/>
3、使用时请勿同时手动挂载其他皮肤，否则将出现无法预知的错误。</source>
        <translation>Please note:<byte value="xd"/>
1. Click a hero&apos;s portrait, then double-click a skin picture to download and use it;<byte value="xd"/>
2. Keep your internet connection up while using it;<byte value="xd"/>
3. Do not mount other skins by hand at the same time, or unexpected errors may follow.</translation>
    </message>
    <message>
        <source>查看已使用的皮肤</source>
        <translation>View used skins</translation>
    </message>
    <message>
        <source>重新加载配置文件</source>
        <translation>Reload the configuration</translation>
    </message>
    <message>
        <source>服务器：</source>
        <translation>Server: </translation>
    </message>
    <message>
        <source><byte value="xd"/>
状态：</source>
        <translation><byte value="xd"/>
Status: </translation>
    </message>
    <message>
        <source>本<byte value="xd"/>
周<byte value="xd"/>
周<byte value="xd"/>
免</source>
        <translation>F<byte value="xd"/>
R<byte value="xd"/>
E<byte value="xd"/>
E</translation>
    </message>
    <message>
        <source>使用中</source>
        <translation>In use</translation>
    </message>
    <message>
        <source>使用此皮肤</source>
        <translation>Use this skin</translation>
    </message>
    <message>
        <source>删除此皮肤</source>
        <translation>Remove this skin</translation>
    </message>
    <message>
        <source>你已使用了此皮肤，是否重新下载使用？</source>
        <translation>You have used this skin already. Download and use it again?</translation>
    </message>
    <message>
        <source>请确认是否下载并使用此皮肤。</source>
        <translation>Download and use this skin?</translation>
    </message>
    <message>
        <source>请确认是否关闭？</source>
        <translation>Close the program?</translation>
    </message>
    <message>
        <source>正在下载皮肤，是否取消下载并关闭？</source>
        <translation>A skin is downloading. Cancel the download and close?</translation>
    </message>
    <message>
        <source>正在使用皮肤，请等待完成后再关闭。</source>
        <translation>A skin is being applied. Please wait until it finishes before closing.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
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
    <name>UsedSkinActions</name>
    <message>
        <source>此皮肤有问题，自动修复成功。</source>
        <translation>This skin had a problem and was repaired.</translation>
    </message>
    <message>
        <source>此皮肤没有问题，可以放心使用。</source>
        <translation>This skin is fine; go ahead and use it.</translation>
    </message>
    <message>
        <source>此皮肤已失效，自动删除成功。</source>
        <translation>This skin no longer works and was removed.</translation>
    </message>
    <message>
        <source>请确认是否删除此皮肤？</source>
        <translation>Remove this skin?</translation>
    </message>
    <message>
        <source>删除成功！</source>
        <translation>Removed!</translation>
    </message>
</context>
<context>
    <name>UsedSkinsWindow</name>
    <message>
        <source>查看已使用的皮肤</source>
        <translation>View used skins</translation>
    </message>
    <message>
        <source>英雄</source>
        <translation>Hero</translation>
    </message>
    <message>
        <source>皮肤编号</source>
        <translation>Skin number</translation>
    </message>
    <message>
        <source>图片框序号</source>
        <translation>Picture slot</translation>
    </message>
    <message>
        <source>原<byte value="xd"/>
<byte value="xd"/>
画</source>
        <translation>A<byte value="xd"/>
R<byte value="xd"/>
T</translation>
    </message>
    <message>
        <source>删除（&amp;D）</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>检测（&amp;T）</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>退出（&amp;C）</source>
        <translation>&amp;Quit</translation>
    </message>
</context>
<context>
    <name>WeeklyIntent</name>
    <message>
        <source>上次未完成的周免皮肤更换已撤销：%1。游戏恢复为更换前的皮肤，请重新使用。</source>
        <translation>The weekly skin change left unfinished last time was taken back: %1. The game has the skin from before the change again; please apply it again.</translation>
    </message>
</context>
<context>
    <name>WeeklySkinApply</name>
    <message>
        <source>很抱歉，这个英雄暂时没有可以使用的皮肤。</source>
        <translation>Sorry, there is no skin for this hero yet.</translation>
    </message>
    <message>
        <source>本周皮肤信息有误，无法使用此皮肤。</source>
        <translation>This week&apos;s skin information is wrong; this skin cannot be used.</translation>
    </message>
    <message>
        <source>皮肤下载失败，请检查网络后重试。</source>
        <translation>The skin could not be downloaded. Check your network and try again.</translation>
    </message>
    <message>
        <source>服务器上没有这个皮肤文件，请稍后再试。</source>
        <translation>The server does not have this skin file. Please try again later.</translation>
    </message>
    <message>
        <source>服务器拒绝了下载请求，请稍后再试。</source>
        <translation>The server refused the download. Please try again later.</translation>
    </message>
    <message>
        <source>服务器长时间没有传来数据，皮肤下载失败，请检查网络后重试。</source>
        <translation>The server sent no data for a long time; the skin was not downloaded. Check your network and try again.</translation>
    </message>
    <message>
        <source>皮肤文件在下载期间被服务器更新，请重新下载。</source>
        <translation>The skin file changed on the server during the download. Please download it again.</translation>
    </message>
    <message>
        <source>服务器返回的数据有误，皮肤下载失败，请稍后再试。</source>
        <translation>The server sent bad data; the skin was not downloaded. Please try again later.</translation>
    </message>
    <message>
        <source>无法保存下载的皮肤文件，请检查磁盘空间后重试。</source>
        <translation>The downloaded skin file cannot be saved. Check the free disk space and try again.</translation>
    </message>
    <message>
        <source>下载的皮肤文件不完整或已损坏，请稍后再试。</source>
        <translation>The downloaded skin file is incomplete or damaged. Please try again later.</translation>
    </message>
    <message>
        <source>皮肤挂载失败，本次未作更改。</source>
        <translation>The skin could not be mounted; nothing was changed.</translation>
    </message>
    <message>
        <source>皮肤挂载失败，原来使用的皮肤也未能恢复，请重新使用。</source>
        <translation>The skin could not be mounted, and the skin used before could not be restored. Please apply it again.</translation>
    </message>
    <message>
        <source>皮肤已挂载，但无法写入使用记录 tidemere.ini，请检查程序所在的文件夹是否可写。</source>
        <translation>The skin is mounted, but the usage record tidemere.ini cannot be written. Check that the program&apos;s folder is writable.</translation>
    </message>
    <message>
        <source>无法保存原有的皮肤，本次未作更改。</source>
        <translation>The current skin cannot be saved; nothing was changed.</translation>
    </message>
    <message>
        <source>使用成功！请先到自定义中测试后再进行使用。</source>
        <translation>Done! Test it in a custom game before you use it.</translation>
    </message>
    <message>
        <source>无法写入更改记录 vitaldata.dat，本次未作更改。请检查程序所在的文件夹是否可写。</source>
        <translation>Cannot write the change record vitaldata.dat; nothing was changed. Please check that the program’s folder is writable.</translation>
    </message>
</context>
</TS>
