CHARACTER_CONVERSION=NONE
<xsl:stylesheet
   xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="1.0">
<xsl:include href="funcs.xsl"/>
<xsl:template match="/">
       <xsl:call-template name="header"/>

<xsl:for-each select="//section-01">
	<xsl:call-template name="section-01"/>
</xsl:for-each>

</xsl:template>

<xsl:template name="header">
    <xsl:call-template name="header-gen">
       <xsl:with-param name="title" select="'Loans &amp; returns'"/>
    </xsl:call-template>
</xsl:template>


<xsl:template name="section-01">
	<!--Free Section Code -->
    <xsl:call-template name="table-open"/>
    <xsl:call-template name="display-gen">
		<xsl:with-param name="label" select="'Address:'"/>
		<xsl:with-param name="value" select="./z302-address"/>
		<xsl:with-param name="display" select="'always'"/>
		<xsl:with-param name="type" select="'right'"/>
    <xsl:with-param name="style" select="'bold,italic'"/>
	</xsl:call-template>
<xsl:call-template name="table-close"/>
<xsl:call-template name="blank-line"/>
<xsl:call-template name="table-open-full"/>
        <xsl:call-template name="table-close"/>
</xsl:template>

</xsl:stylesheet>
